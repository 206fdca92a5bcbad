/*
 * Keeps the relay's state of one session. For an incoming datagram the caller asks isReplayed(),
 * then decrypts, and calls rememberAccepted() and setPeer() only when the content proved right.
 * The ring knows which IV is the oldest and the set answers the lookup, so both must change
 * together.
 */
#include "impl/UdpConnection.h"

#include <atomic>

#include "ArgList.h"

namespace udp_datagram_processor_impl {

namespace {

// Shared by every connection of the process, so no two streams get one number.
std::atomic<quint32> g_ssrcCounter{0};

}  // namespace

UdpConnection::UdpConnection(qint64 userId, const QByteArray &userSessionId,
                             const QByteArray &userSessionIdHash)
    : m_userId(userId),
      m_userSessionId(userSessionId),
      m_userSessionIdHash(userSessionIdHash),
      m_userIntercomSummary(userId, {}, {}, {}, {}) {
  m_cipher.setPaddingEnabled(false);
  ArgList item;
  item.addByteArray(userSessionId);
  m_userSessionIdItem = item.toByteArray();
}

// In a fresh process, asking for room 5 and then room 7 gives 1 and 2; room 5 stays at 1.
qint64 UdpConnection::ssrc(qint64 roomId) {
  auto position = m_ssrcByRoomId.find(roomId);
  if (position == m_ssrcByRoomId.end()) {
    position = m_ssrcByRoomId.insert(roomId, static_cast<qint64>(++g_ssrcCounter));
  }
  return position.value();
}

QByteArray UdpConnection::decrypt(const QByteArray &data) {
  return m_cipher.decrypt(data, m_udpCryptKey);
}

QByteArray UdpConnection::encrypt(const QByteArray &data) {
  return m_cipher.encrypt(data, m_udpCryptKey);
}

void UdpConnection::setUdpCryptKey(const QByteArray &udpCryptKey) {
  m_udpCryptKey = udpCryptKey;
  m_acceptedIvs.clear();
  m_acceptedIvSet.clear();
  // Must go back with the emptied ring: left at 10, it would make the refilled ring push out slot
  // 10 first, though the oldest IV is in slot 0.
  m_nextAcceptedIv = 0;
}

void UdpConnection::setPeer(const QHostAddress &address, quint16 port) {
  m_peerAddress = address;
  m_peerPort = port;
}

bool UdpConnection::isReplayed(const QByteArray &sealed) const {
  // Bytes too short for a 16-byte IV are not remembered either, so they match nothing.
  if (sealed.size() < qsizetype(sizeof(Iv))) {
    return false;
  }
  Iv iv;
  std::memcpy(iv.data(), sealed.constData(), iv.size());
  return m_acceptedIvSet.contains(iv);
}

void UdpConnection::rememberAccepted(const QByteArray &sealed) {
  if (sealed.size() < qsizetype(sizeof(Iv))) {
    return;
  }
  Iv iv;
  std::memcpy(iv.data(), sealed.constData(), iv.size());
  if (m_acceptedIvs.size() < size_t(kReplayWindowSize)) {
    m_acceptedIvs.push_back(iv);
  } else {
    // When the ring has just filled up, the index is 4096 % 4096 = 0, the slot of the oldest IV.
    // That IV must leave the set before its slot is overwritten.
    m_acceptedIvSet.erase(m_acceptedIvs[m_nextAcceptedIv]);
    m_acceptedIvs[m_nextAcceptedIv] = iv;
  }
  m_nextAcceptedIv = (m_nextAcceptedIv + 1) % kReplayWindowSize;
  m_acceptedIvSet.insert(iv);
}

}  // namespace udp_datagram_processor_impl
