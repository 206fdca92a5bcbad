#include "TcpConnectionPool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Fewer connections than this leave too little behind to be worth a trim.
constexpr qsizetype kCrowdSize = 256;
// Long enough for the socket threads to have deleted the workers of a crowd that left.
constexpr int kMemoryReturnDelayMillis = 2000;
}  // namespace

TcpConnectionPool::TcpConnectionPool(QObject *parent) : QObject(parent) {
  m_memoryReturnTimer.setSingleShot(true);
  m_memoryReturnTimer.setInterval(kMemoryReturnDelayMillis);
  connect(&m_memoryReturnTimer, &QTimer::timeout, this, [this] {
#if defined(__GLIBC__)
    // The allocator keeps the pages a crowd of connections used, in every thread's arena;
    // without this the server stays at its peak size after the crowd has gone.
    malloc_trim(0);
#endif
    m_connectionCountPeak = m_connectionsById.size();
  });
}

void TcpConnectionPool::onNewDataFrameConnection(QTcpSocket *socket) {
  auto *connection = new TcpConnection(socket, this, m_pingTimeoutMillis);
  m_connectionsById.insert(connection->id(), connection);
  m_connectionCountPeak = qMax(m_connectionCountPeak, m_connectionsById.size());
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
  returnMemoryOnceACrowdHasLeft();
  emit connectionDestroyed();
}

void TcpConnectionPool::returnMemoryOnceACrowdHasLeft() {
  if (m_connectionCountPeak >= kCrowdSize && m_connectionsById.size() * 2 <= m_connectionCountPeak &&
      !m_memoryReturnTimer.isActive()) {
    m_memoryReturnTimer.start();
  }
}
