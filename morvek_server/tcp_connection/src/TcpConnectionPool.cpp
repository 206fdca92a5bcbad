#include "TcpConnectionPool.h"

#include <QDebug>
#include <QThread>
#include <atomic>
#include <memory>

#include "EpollEventDispatcher.h"
#include "GreenTimer.h"
#include "ThreadMemory.h"
#include "impl/TcpSocketWorkerThread.h"

namespace {
// Fewer connections than this leave too little behind to be worth a trim.
constexpr qsizetype kCrowdSize = 256;
// Long enough for the socket threads to have deleted the workers of a crowd that left.
constexpr int kMemoryReturnDelayMillis = 2000;

// What the calling thread kept of a crowd of connections it served: the room in its tables and
// the freed blocks of its allocator's cache. The cache goes last, since the others fill it.
void releaseThreadMemory() {
  thread_memory::releaseSparePostedEventCapacity();
  GreenTimer::releaseSpareCapacity();
  if (auto *dispatcher =
          qobject_cast<EpollEventDispatcher *>(QThread::currentThread()->eventDispatcher())) {
    dispatcher->releaseSpareCapacity();
  }
  thread_memory::releaseCachedFreedBlocks();
}
}  // namespace

TcpConnectionPool::TcpConnectionPool(QObject *parent) : QObject(parent) {
  // Started before any connection is accepted: each event loop needs descriptors of its own,
  // which a crowd of connections would otherwise have taken.
  tcp_connection_impl::tcpSocketWorkerThreads();
  m_memoryReturnTimer.setSingleShot(true);
  m_memoryReturnTimer.setInterval(kMemoryReturnDelayMillis);
  connect(&m_memoryReturnTimer, &QTimer::timeout, this, [this] {
    // A hash or a list never shrinks by itself: it would keep the table of the crowd.
    m_connectionsById.squeeze();
    m_connectionsByUserSessionId.squeeze();
    d_ptr->children.squeeze();
    // The allocator keeps the pages a crowd of connections used, in every thread's arena and
    // cache; without this the server stays near its peak size after the crowd has gone. The
    // pages go once every thread has handed its share to the arenas.
    const QList<tcp_connection_impl::TcpSocketWorkerThread *> &threads =
        tcp_connection_impl::tcpSocketWorkerThreads();
    auto unfinished = std::make_shared<std::atomic<qsizetype>>(threads.size() + 1);
    const auto finish = [unfinished] {
      if (unfinished->fetch_sub(1) == 1) {
        thread_memory::returnFreePagesToSystem();
      }
    };
    for (tcp_connection_impl::TcpSocketWorkerThread *thread : threads) {
      tcp_connection_impl::TcpSocketWorkerMailbox *mailbox = thread->mailbox();
      QMetaObject::invokeMethod(
          mailbox,
          [mailbox, finish] {
            mailbox->releaseSpareCapacity();
            releaseThreadMemory();
            finish();
          },
          Qt::QueuedConnection);
    }
    releaseThreadMemory();
    finish();
    qDebug() << "Returning the memory of a crowd of" << m_connectionCountPeak << "connections";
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
