#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QtGlobal>
#include <array>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "AesCrypt.h"
#include "UserIntercomSummary.h"

namespace udp_datagram_processor_impl {

// What the relay knows of one live user session: its ids, the mirrored key, intercom summary
// and echo switch, where its datagrams come from, and its stream numbers. UDP thread only.
class UdpConnection {
 public:
  // How many of the last accepted datagrams are remembered to refuse their replays.
  static constexpr int kReplayWindowSize = 4096;

  UdpConnection(qint64 userId, const QByteArray &userSessionId,
                const QByteArray &userSessionIdHash);
  UdpConnection(const UdpConnection &) = delete;
  UdpConnection &operator=(const UdpConnection &) = delete;

  static constexpr qsizetype kCryptKeySize = 32;

  qint64 userId() const { return m_userId; }
  const QByteArray &userSessionId() const { return m_userSessionId; }
  const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
  // The session id as the first item of what is sealed for this session, encoded once.
  const QByteArray &userSessionIdItem() const { return m_userSessionIdItem; }

  // The stream number of this session's voice for the room id (-1 included), taken from the
  // process-wide counter on first use.
  qint64 ssrc(qint64 roomId);

  // Empty when there is no key yet or the cipher fails (which AesCrypt logs).
  QByteArray decrypt(const QByteArray &data);
  QByteArray encrypt(const QByteArray &data);

  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }
  // Whether the key has the AES-256 size the cipher takes; not before the mirror sent one.
  bool hasUsableKey() const { return m_udpCryptKey.size() == kCryptKeySize; }
  // Forgets the remembered datagrams: they were sealed with the old key.
  void setUdpCryptKey(const QByteArray &udpCryptKey);

  const UserIntercomSummary &userIntercomSummary() const { return m_userIntercomSummary; }
  void setUserIntercomSummary(const UserIntercomSummary &summary) {
    m_userIntercomSummary = summary;
  }
  bool isVoiceEchoEnabled() const { return m_isVoiceEchoEnabled; }
  void setVoiceEchoEnabled(bool enabled) { m_isVoiceEchoEnabled = enabled; }

  const QHostAddress &peerAddress() const { return m_peerAddress; }
  quint16 peerPort() const { return m_peerPort; }
  void setPeer(const QHostAddress &address, quint16 port);

  // True when the sealed bytes start with the IV of one of the last accepted datagrams. The
  // format has no counter, so the IVs stand in for one.
  bool isReplayed(const QByteArray &sealed) const;
  // Remembers the IV of an accepted datagram, pushing out the oldest.
  void rememberAccepted(const QByteArray &sealed);

 private:
  using Iv = std::array<char, 16>;
  // IVs are random, so any 8 of their bytes spread well.
  struct IvHash {
    size_t operator()(const Iv &iv) const {
      size_t value = 0;
      std::memcpy(&value, iv.data(), sizeof(value));
      return value;
    }
  };

  qint64 m_userId;
  QByteArray m_userSessionId;
  QByteArray m_userSessionIdHash;
  QByteArray m_userSessionIdItem;
  QMap<qint64, qint64> m_ssrcByRoomId;
  UserIntercomSummary m_userIntercomSummary;
  bool m_isVoiceEchoEnabled = false;
  QHostAddress m_peerAddress;
  quint16 m_peerPort = 0;
  QByteArray m_udpCryptKey;
  AesCrypt m_cipher;
  // The last accepted IVs in arrival order (a ring), and the same as a set to look them up.
  std::vector<Iv> m_acceptedIvs;
  std::unordered_set<Iv, IvHash> m_acceptedIvSet;
  size_t m_nextAcceptedIv = 0;
};

}  // namespace udp_datagram_processor_impl
