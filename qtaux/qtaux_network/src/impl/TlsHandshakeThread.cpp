#include "impl/TlsHandshakeThread.h"

#include <QCoreApplication>
#include <openssl/crypto.h>

#include "EpollEventDispatcher.h"
#include "ExecutionMonitor.h"
#include "GreenTimer.h"
#include "ThreadPriority.h"

namespace qtaux_network_impl {

namespace {

constexpr int kMinThreadCount = 2;
constexpr int kMaxThreadCount = 4;

void stopThreads();

struct HandshakeThreads {
  HandshakeThreads() {
    // The threads must not outlive the application object that delivers their posted events.
    qAddPostRoutine(stopThreads);
    // Each thread's timer schedule lives in a thread storage, which has to outlive the threads
    // to free it when they end: made before this list, it is destroyed after it at exit.
    GreenTimer::releaseSpareCapacity();
    const int count = qBound(kMinThreadCount, QThread::idealThreadCount() / 2, kMaxThreadCount);
    for (int i = 0; i < count; ++i) {
      threads.append(new TlsHandshakeThread(i));
    }
  }
  ~HandshakeThreads() { qDeleteAll(threads); }

  QList<TlsHandshakeThread *> threads;
  std::atomic<qsizetype> lastPicked{0};
};

HandshakeThreads &handshakeThreads() {
  static HandshakeThreads threads;
  return threads;
}

}  // namespace

TlsHandshakeThread::TlsHandshakeThread(int index) {
  // Also the system's name of the thread, which the system cuts to 15 characters.
  setObjectName(QStringLiteral("TlsHandshake-%1").arg(index));
  setEventDispatcher(new EpollEventDispatcher);
  start();
}

TlsHandshakeThread::~TlsHandshakeThread() {
  quit();
  wait();
}

void TlsHandshakeThread::run() {
  thread_priority::lowerCallingThreadsPriority();
  ExecutionMonitor::execute([this] { QThread::run(); });
  // OpenSSL's state of this thread goes now, not in the thread's exit handlers: at the end of
  // the process those may run after OpenSSL's own clean-up has freed it.
  OPENSSL_thread_stop();
}

const QList<TlsHandshakeThread *> &tlsHandshakeThreads() { return handshakeThreads().threads; }

namespace {

void stopThreads() {
  for (TlsHandshakeThread *thread : tlsHandshakeThreads()) {
    thread->quit();
    thread->wait();
  }
}

}  // namespace

TlsHandshakeThread *pickTlsHandshakeThread() {
  HandshakeThreads &all = handshakeThreads();
  const qsizetype count = all.threads.size();
  const qsizetype first = all.lastPicked.load(std::memory_order_relaxed) + 1;
  qsizetype picked = first % count;
  for (qsizetype i = 1; i < count; ++i) {
    const qsizetype index = (first + i) % count;
    if (all.threads.at(index)->socketCount() < all.threads.at(picked)->socketCount()) {
      picked = index;
    }
  }
  all.lastPicked.store(picked, std::memory_order_relaxed);
  return all.threads.at(picked);
}

}  // namespace qtaux_network_impl
