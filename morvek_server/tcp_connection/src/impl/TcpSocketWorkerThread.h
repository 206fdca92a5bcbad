#pragma once

#include <QList>
#include <QThread>

class QObject;

namespace tcp_connection_impl {

// One event loop serving many socket workers. Starts in its constructor; the destructor quits
// the loop and waits for it.
class TcpSocketWorkerThread : public QThread {
  Q_OBJECT

 public:
  TcpSocketWorkerThread();
  ~TcpSocketWorkerThread() override;

 protected:
  void run() override;
};

// The process-wide threads, made on first use, as many as the ideal thread count.
const QList<TcpSocketWorkerThread *> &tcpSocketWorkerThreads();

// A thread of the pool, picked uniformly at random.
TcpSocketWorkerThread *pickTcpSocketWorkerThread();

}  // namespace tcp_connection_impl
