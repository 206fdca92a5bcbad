#include "impl/TcpSocketWorkerThread.h"

#include <QRandomGenerator>

#include "ExecutionMonitor.h"
#include "StringUtil.h"

namespace tcp_connection_impl {

TcpSocketWorkerThread::TcpSocketWorkerThread() {
  setObjectName(StringUtil::shortClassNameFromFullMethodName(QStringLiteral(
                    "tcp_connection_impl::TcpSocketWorkerThread::TcpSocketWorkerThread")) +
                QStringLiteral("-") +
                QString::number(reinterpret_cast<quintptr>(this), 16));
  start();
}

TcpSocketWorkerThread::~TcpSocketWorkerThread() {
  quit();
  wait();
}

void TcpSocketWorkerThread::run() {
  ExecutionMonitor::execute([this] { QThread::run(); });
}

namespace {

struct ThreadPool {
  ThreadPool() {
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
