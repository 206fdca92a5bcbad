#include "impl/TlsHandshakePool.h"

#include <QMutex>
#include <QSslSocket>
#include <QTimer>
#include <utility>

#include "MonotonicClock.h"
#include "impl/SharedSslContext.h"
#include "impl/TlsHandshakeThread.h"

namespace qtaux_network_impl {

struct TlsHandshakePool::Shared {
  Done done;
  // Null once the pool is gone; held while a socket is sent back, so that it is never sent to
  // a receiver that is being destroyed.
  QMutex receiverMutex;
  QObject *receiver;
  // Made by the first TLS start and given to every later one. Held while it is being made, so
  // that no second context, with ticket keys of its own, is made meanwhile.
  QMutex contextMutex;
  std::shared_ptr<QSslContext> context;
};

namespace {

// A socket on its way to another thread's event loop: deleted with the posted call when that
// never runs (its receiver went first), on the thread the socket was moved to.
class SocketInTransit {
 public:
  SocketInTransit(QSslSocket *socket, TlsHandshakeThread *countedOn)
      : m_socket(socket), m_countedOn(countedOn) {}
  ~SocketInTransit() {
    if (m_socket != nullptr) {
      delete m_socket;
      if (m_countedOn != nullptr) {
        m_countedOn->removeSocket();
      }
    }
  }
  SocketInTransit(const SocketInTransit &) = delete;
  SocketInTransit &operator=(const SocketInTransit &) = delete;

  QSslSocket *take() { return std::exchange(m_socket, nullptr); }

 private:
  QSslSocket *m_socket;
  TlsHandshakeThread *m_countedOn;
};

QMutex g_startedHookMutex;

std::function<void(QThread *)> &handshakeStartedHook() {
  static std::function<void(QThread *)> hook;
  return hook;
}

void callStartedHook() {
  const QMutexLocker lock(&g_startedHookMutex);
  if (handshakeStartedHook()) {
    handshakeStartedHook()(QThread::currentThread());
  }
}

// On the handshake thread, on a later turn than the resolver's decision.
void sendBack(const std::shared_ptr<TlsHandshakePool::Shared> &shared,
              TcpSocketProtocolResolver *resolver) {
  const TcpSocketProtocolResolver::Protocol protocol = resolver->protocol();
  auto *socket = qobject_cast<QSslSocket *>(resolver->takeSocket());
  resolver->deleteLater();
  if (socket == nullptr) {
    return;
  }
  QMutexLocker lock(&shared->receiverMutex);
  if (shared->receiver == nullptr) {
    lock.unlock();
    delete socket;
    return;
  }
  socket->moveToThread(shared->receiver->thread());
  auto transit = std::make_shared<SocketInTransit>(socket, nullptr);
  QMetaObject::invokeMethod(
      shared->receiver,
      [shared, transit, protocol] { shared->done(transit->take(), protocol); },
      Qt::QueuedConnection);
}

// On the handshake thread.
void startHandshake(const std::shared_ptr<TlsHandshakePool::Shared> &shared, QSslSocket *socket,
                    const QSslConfiguration &configuration, qint64 deadlineMillis,
                    QObject *host, TlsHandshakeThread *thread) {
  const qint64 remainingMillis = deadlineMillis - currentMonotonicMillis();
  if (remainingMillis <= 0) {
    // Its time ran out in the queue: no handshake is made for a peer that may have gone.
    delete socket;
    thread->removeSocket();
    return;
  }
  callStartedHook();
  socket->setSslConfiguration(configuration);
  {
    QMutexLocker lock(&shared->contextMutex);
    if (shared->context != nullptr) {
      const std::shared_ptr<QSslContext> context = shared->context;
      lock.unlock();
      useSslContext(socket, context);
      socket->startServerEncryption();
    } else {
      socket->startServerEncryption();
      // Stays null when the context could not be made; the next handshake tries again.
      shared->context = sslContextOf(socket);
    }
  }
  // The server's first flight leaves now, not after a turn over every other socket.
  socket->flush();
  auto *resolver = new TcpSocketProtocolResolver(socket, host, remainingMillis);
  QObject::connect(resolver, &QObject::destroyed, [thread] { thread->removeSocket(); });
  QObject::connect(resolver, &TcpSocketProtocolResolver::resolved, resolver, [shared, resolver] {
    // The decision may come inside the socket's read notification, where it must not move.
    // Until then the resolver keeps the socket, and takes it along if the pool goes first.
    QTimer::singleShot(0, resolver, [shared, resolver] { sendBack(shared, resolver); });
  });
}

}  // namespace

TlsHandshakePool::TlsHandshakePool(QObject *receiver, Done done)
    : m_shared(std::make_shared<Shared>()) {
  m_shared->done = std::move(done);
  m_shared->receiver = receiver;
  for (TlsHandshakeThread *thread : tlsHandshakeThreads()) {
    auto *host = new QObject;
    host->moveToThread(thread);
    m_hosts.append(host);
  }
}

TlsHandshakePool::~TlsHandshakePool() {
  {
    const QMutexLocker lock(&m_shared->receiverMutex);
    m_shared->receiver = nullptr;
  }
  // After every start already posted to it; its resolvers take their sockets along.
  for (QObject *host : m_hosts) {
    host->deleteLater();
  }
}

void TlsHandshakePool::start(QSslSocket *socket, const QSslConfiguration &configuration,
                             qint64 timeoutMillis) {
  const qint64 deadlineMillis = currentMonotonicMillis() + timeoutMillis;
  TlsHandshakeThread *thread = pickTlsHandshakeThread();
  QObject *host = m_hosts.at(tlsHandshakeThreads().indexOf(thread));
  thread->addSocket();
  socket->moveToThread(thread);
  auto transit = std::make_shared<SocketInTransit>(socket, thread);
  QMetaObject::invokeMethod(
      host,
      [shared = m_shared, transit, configuration, deadlineMillis, host, thread] {
        startHandshake(shared, transit->take(), configuration, deadlineMillis, host, thread);
      },
      Qt::QueuedConnection);
}

void TlsHandshakePool::setStartedHookForTests(std::function<void(QThread *thread)> hook) {
  const QMutexLocker lock(&g_startedHookMutex);
  handshakeStartedHook() = std::move(hook);
}

}  // namespace qtaux_network_impl
