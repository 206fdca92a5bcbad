/*
 * Keeps three indexes over the same heap-allocated connections and changes them together. The
 * index by session id decides whether a session exists, and the destructor deletes through it
 * alone, so each connection is freed once. Pointers from the lookups hold until the session is
 * deleted.
 */
#include "impl/UdpConnectionPool.h"

#include <QDebug>

#include "impl/UdpConnection.h"

namespace udp_datagram_processor_impl {

UdpConnectionPool::UdpConnectionPool(QObject *parent) : QObject(parent) {}

UdpConnectionPool::~UdpConnectionPool() { qDeleteAll(m_udpConnectionsByUserSessionId); }

void UdpConnectionPool::createUdpConnection(qint64 userId, const QByteArray &userSessionId,
                                            const QByteArray &userSessionIdHash) {
  if (m_udpConnectionsByUserSessionId.contains(userSessionId)) {
    qCritical() << "This UdpConnectionPool contains UdpConnection with given userSessionId";
    return;
  }
  auto *connection = new UdpConnection(userId, userSessionId, userSessionIdHash);
  m_udpConnectionsByUserId.insert(userId, connection);
  m_udpConnectionsByUserSessionId.insert(userSessionId, connection);
  // A connection with the same hash would be replaced in this index, though not in the other two.
  m_udpConnectionsByUserSessionIdHash.insert(userSessionIdHash, connection);
}

void UdpConnectionPool::deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId) {
  UdpConnection *connection = m_udpConnectionsByUserSessionId.take(userSessionId);
  if (connection == nullptr) {
    qCritical() << "UdpConnection not found by userSessionId";
    return;
  }
  // A later connection may have taken over the hash entry; removing it then would make that one
  // unreachable for its datagrams.
  if (m_udpConnectionsByUserSessionIdHash.value(connection->userSessionIdHash()) == connection) {
    m_udpConnectionsByUserSessionIdHash.remove(connection->userSessionIdHash());
  }
  // Removes this pair only, so the user's other sessions stay.
  m_udpConnectionsByUserId.remove(connection->userId(), connection);
  delete connection;
}

UdpConnection *UdpConnectionPool::udpConnectionByUserSessionId(
    const QByteArray &userSessionId) const {
  return m_udpConnectionsByUserSessionId.value(userSessionId);
}

UdpConnection *UdpConnectionPool::udpConnectionByUserSessionIdHash(
    const QByteArray &userSessionIdHash) const {
  return m_udpConnectionsByUserSessionIdHash.value(userSessionIdHash);
}

QList<UdpConnection *> UdpConnectionPool::udpConnectionsByUserId(qint64 userId) const {
  return m_udpConnectionsByUserId.values(userId);
}

}  // namespace udp_datagram_processor_impl
