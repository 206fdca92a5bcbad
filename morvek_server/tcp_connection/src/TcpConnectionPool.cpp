#include "TcpConnectionPool.h"

TcpConnectionPool::TcpConnectionPool(QObject *parent) : QObject(parent) {}

void TcpConnectionPool::onNewDataFrameConnection(QTcpSocket *socket) {
  auto *connection = new TcpConnection(socket, this, m_pingTimeoutMillis);
  m_connectionsById.insert(connection->id(), connection);
  connect(connection, &TcpConnection::networkMessage, this, &TcpConnectionPool::networkMessage);
  connect(connection, &TcpConnection::disconnectedFromHost, connection, &QObject::deleteLater);
  connect(connection, &TcpConnection::userSessionIdSet, this,
          &TcpConnectionPool::onUserSessionIdSet);
  connect(connection, &TcpConnection::isAboutToBeDestroyed, this,
          &TcpConnectionPool::onConnectionIsAboutToBeDestroyed);
  emit connectionCreated(connection);
}

TcpConnection *TcpConnectionPool::connectionById(const QByteArray &connectionId) const {
  return m_connectionsById.value(connectionId, nullptr);
}

TcpConnectionList TcpConnectionPool::connectionsByUserSessionId(
    const QByteArray &userSessionId) const {
  // QMultiHash::values lists the pairs of a key newest first.
  return TcpConnectionList(m_connectionsByUserSessionId.values(userSessionId));
}

void TcpConnectionPool::onUserSessionIdSet(TcpConnection *signalSender) {
  m_connectionsByUserSessionId.insert(signalSender->userSessionId(), signalSender);
  emit userSessionIdSet(signalSender);
}

void TcpConnectionPool::onConnectionIsAboutToBeDestroyed(TcpConnection *connection) {
  emit connectionIsAboutToBeDestroyed(connection);
  m_connectionsById.remove(connection->id());
  const QByteArray &userSessionId = connection->userSessionId();
  if (m_connectionsByUserSessionId.contains(userSessionId)) {
    m_connectionsByUserSessionId.remove(userSessionId, connection);
  }
  emit connectionDestroyed();
}
