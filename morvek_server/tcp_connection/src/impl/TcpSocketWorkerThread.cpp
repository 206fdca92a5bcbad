#include "impl/TcpSocketWorkerThread.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <openssl/crypto.h>
#include <utility>

#include "EpollEventDispatcher.h"
#include "ExecutionMonitor.h"
#include "GreenTimer.h"
#include "StringUtil.h"
#include "impl/TcpSocketWorker.h"

namespace tcp_connection_impl {

void TcpSocketWorkerMailbox::post(TcpSocketWorker *worker, Kind kind, const QByteArray &frame) {
  bool wake = false;
  {
    const QMutexLocker lock(&m_mutex);
    m_items.push_back({worker, kind, frame});
    wake = !std::exchange(m_isDrainPosted, true);
  }
  if (wake) {
    QMetaObject::invokeMethod(this, &TcpSocketWorkerMailbox::drain, Qt::QueuedConnection);
  }
}

void TcpSocketWorkerMailbox::drain() {
  {
    const QMutexLocker lock(&m_mutex);
    m_taken.swap(m_items);
    m_isDrainPosted = false;
  }
  for (Item &item : m_taken) {
    TcpSocketWorker *worker = item.worker;
    switch (item.kind) {
      case Kind::Frame:
        if (worker->takeFrame(item.frame)) {
          m_written.push_back(worker);
        }
        break;
      case Kind::AbortForFullOutBuffer:
        worker->abortForFullOutBuffer();
        break;
      case Kind::Delete:
        // What it was sent before leaves first; the deletion waits for this batch's end.
        worker->flushTakenFrames();
        worker->deleteLater();
        break;
    }
    item.frame = QByteArray();
  }
  m_taken.clear();
  // One write per worker and batch.
  for (TcpSocketWorker *worker : m_written) {
    worker->flushTakenFrames();
  }
  m_written.clear();
}

void TcpSocketWorkerMailbox::releaseSpareCapacity() {
  {
    const QMutexLocker lock(&m_mutex);
    m_items.shrink_to_fit();
  }
  // Both are empty between batches; a batch that is being taken keeps what it has.
  if (m_taken.empty() && m_written.empty()) {
    m_taken.shrink_to_fit();
    m_written.shrink_to_fit();
  }
}

TcpSocketWorkerThread::TcpSocketWorkerThread() : m_mailbox(new TcpSocketWorkerMailbox) {
  m_mailbox->moveToThread(this);
  setObjectName(StringUtil::shortClassNameFromFullMethodName(QStringLiteral(
                    "tcp_connection_impl::TcpSocketWorkerThread::TcpSocketWorkerThread")) +
                QStringLiteral("-") +
                QString::number(reinterpret_cast<quintptr>(this), 16));
  // Each wake-up costs what it delivers, not a poll over every socket of the thread.
  setEventDispatcher(new EpollEventDispatcher);
  start();
}

TcpSocketWorkerThread::~TcpSocketWorkerThread() {
  quit();
  wait();
  delete m_mailbox;
}

void TcpSocketWorkerThread::run() {
  ExecutionMonitor::execute([this] { QThread::run(); });
  // OpenSSL's state of this thread goes now, not in the thread's exit handlers: at the end of
  // the process those may run after OpenSSL's own clean-up has freed it.
  OPENSSL_thread_stop();
}

namespace {

void stopThreads();

struct ThreadPool {
  ThreadPool() {
    // The threads must not outlive the application object that delivers their posted events.
    qAddPostRoutine(stopThreads);
    // Each thread's timer schedule lives in a thread storage, which has to outlive the threads
    // to free it when they end: made before this pool, it is destroyed after it at exit.
    GreenTimer::releaseSpareCapacity();
    const int count = qMax(1, QThread::idealThreadCount());
    for (int i = 0; i < count; ++i) {
      threads.append(new TcpSocketWorkerThread);
    }
  }
  ~ThreadPool() { qDeleteAll(threads); }

  QList<TcpSocketWorkerThread *> threads;
};

}  // namespace

const QList<TcpSocketWorkerThread *> &tcpSocketWorkerThreads() {
  static ThreadPool pool;
  return pool.threads;
}

namespace {

void stopThreads() {
  for (TcpSocketWorkerThread *thread : tcpSocketWorkerThreads()) {
    thread->quit();
    thread->wait();
  }
}

}  // namespace

TcpSocketWorkerThread *pickTcpSocketWorkerThread() {
  const QList<TcpSocketWorkerThread *> &threads = tcpSocketWorkerThreads();
  const quint64 size = threads.size();
  quint64 mask = 1;
  while (mask < size) {
    mask <<= 1;
  }
  mask -= 1;
  quint64 index = 0;
  do {
    index = QRandomGenerator::global()->generate64() & mask;
  } while (index >= size);
  return threads.at(static_cast<qsizetype>(index));
}

}  // namespace tcp_connection_impl
