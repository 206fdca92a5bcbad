#include "impl/UdpConnection.h"

#include <algorithm>
#include <atomic>
#include <cstring>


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
}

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
  m_acceptedIvCount = 0;
  m_nextAcceptedIv = 0;
}

void UdpConnection::setPeer(const QHostAddress &address, quint16 port) {
  m_peerAddress = address;
  m_peerPort = port;
}

bool UdpConnection::isReplayed(const QByteArray &sealed) const {
  if (sealed.size() < qsizetype(sizeof(Iv))) {
    return false;
  }
  const auto end = m_acceptedIvs.cbegin() + m_acceptedIvCount;
  return std::any_of(m_acceptedIvs.cbegin(), end, [&](const Iv &iv) {
    return std::memcmp(iv.data(), sealed.constData(), iv.size()) == 0;
  });
}

void UdpConnection::rememberAccepted(const QByteArray &sealed) {
  if (sealed.size() < qsizetype(sizeof(Iv))) {
    return;
  }
  std::memcpy(m_acceptedIvs[m_nextAcceptedIv].data(), sealed.constData(), sizeof(Iv));
  m_nextAcceptedIv = (m_nextAcceptedIv + 1) % kReplayWindowSize;
  m_acceptedIvCount = std::min(m_acceptedIvCount + 1, kReplayWindowSize);
}

}  // namespace udp_datagram_processor_impl
