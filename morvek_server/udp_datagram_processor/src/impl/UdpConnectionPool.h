#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QtGlobal>

namespace udp_datagram_processor_impl {

class UdpConnection;

// Owner of the relay's connections, one per live user session, found by session id, by the
// session id hash that datagrams carry in the clear, and by user. UDP thread only.
class UdpConnectionPool : public QObject {
  Q_OBJECT

 public:
  explicit UdpConnectionPool(QObject *parent);
  ~UdpConnectionPool() override;

  // A second connection with one session id is refused with a Critical line.
  void createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                           const QByteArray &userSessionIdHash);
  // An unknown session id is logged (Critical).
  void deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId);

  // Null when there is none.
  UdpConnection *udpConnectionByUserSessionId(const QByteArray &userSessionId) const;
  UdpConnection *udpConnectionByUserSessionIdHash(const QByteArray &userSessionIdHash) const;
  // Most recently created first.
  QList<UdpConnection *> udpConnectionsByUserId(qint64 userId) const;

 private:
  QMultiHash<qint64, UdpConnection *> m_udpConnectionsByUserId;
  QHash<QByteArray, UdpConnection *> m_udpConnectionsByUserSessionId;
  QHash<QByteArray, UdpConnection *> m_udpConnectionsByUserSessionIdHash;
};

}  // namespace udp_datagram_processor_impl
