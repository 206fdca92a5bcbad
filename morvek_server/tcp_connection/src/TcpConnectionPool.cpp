#include "TcpConnectionPool.h"

#if defined(__GLIBC__)
#include <malloc.h>

#include <array>
#include <cstdlib>
#endif

#include "impl/TcpSocketWorkerThread.h"

namespace {
// Fewer connections than this leave too little behind to be worth a trim.
constexpr qsizetype kCrowdSize = 256;
// Long enough for the socket threads to have deleted the workers of a crowd that left.
constexpr int kMemoryReturnDelayMillis = 2000;

// Gives the calling thread's freed memory back to the system. glibc keeps up to 7 freed blocks of
// each size up to 1032 bytes per thread (its tcache), outside the arenas, where malloc_trim does
// not reach: a socket thread that deleted a crowd's connections keeps blocks of them scattered
// over the whole heap, and every one holds its page. For each size, the cached blocks are taken
// and 7 more from the arena; the later ones go back first and refill the cache, so the cached
// ones are freed into the arena, where the trim that follows can return their pages.
void returnThreadMemory() {
#if defined(__GLIBC__)
  constexpr int kCachedPerSize = 7;
  constexpr size_t kLargestCachedRequest = 1032;
  // Volatile, so that the compiler cannot drop the unused blocks with their allocation.
  std::array<void *volatile, 2 * kCachedPerSize> blocks{};
  // Requests of 24 + 16 k bytes fill the cache's size classes one by one.
  for (size_t size = 24; size <= kLargestCachedRequest; size += 16) {
    for (void *volatile &block : blocks) {
      block = std::malloc(size);
    }
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
      std::free(*block);
    }
  }
  malloc_trim(0);
#endif
}
}  // namespace

TcpConnectionPool::TcpConnectionPool(QObject *parent) : QObject(parent) {
  m_memoryReturnTimer.setSingleShot(true);
  m_memoryReturnTimer.setInterval(kMemoryReturnDelayMillis);
  connect(&m_memoryReturnTimer, &QTimer::timeout, this, [this] {
    // A hash never shrinks by itself: it would keep the table of the crowd.
    m_connectionsById.squeeze();
    m_connectionsByUserSessionId.squeeze();
    // The allocator keeps the pages a crowd of connections used, in every thread's arena and
    // cache; without this the server stays near its peak size after the crowd has gone.
    for (tcp_connection_impl::TcpSocketWorkerThread *thread :
         tcp_connection_impl::tcpSocketWorkerThreads()) {
      QMetaObject::invokeMethod(thread->mailbox(), &returnThreadMemory, Qt::QueuedConnection);
    }
    returnThreadMemory();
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
