#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <vector>

namespace tcp_connection_impl {

class TcpSocketWorker;

// What the main thread hands to the workers of one thread, in batches: the first item of a batch
// wakes the thread, later ones join it until the thread takes them all, so a turn of the main
// thread that answers many connections costs each worker thread one wake-up. Items for one
// worker are taken in the order they were posted. Lives on its worker thread; post from any.
class TcpSocketWorkerMailbox : public QObject {
  Q_OBJECT

 public:
  enum class Kind { Frame, AbortForFullOutBuffer, Delete };

  void post(TcpSocketWorker *worker, Kind kind, const QByteArray &frame = QByteArray());

  // On the mailbox's thread: the batches give back the room a crowd of workers left in them.
  void releaseSpareCapacity();

 private:
  struct Item {
    TcpSocketWorker *worker;
    Kind kind;
    QByteArray frame;
  };

  void drain();

  QMutex m_mutex;
  std::vector<Item> m_items;
  bool m_isDrainPosted = false;
  // Kept between batches, so that taking one allocates nothing.
  std::vector<Item> m_taken;
  std::vector<TcpSocketWorker *> m_written;
};

// One event loop serving many socket workers. Starts in its constructor; the destructor quits
// the loop and waits for it.
class TcpSocketWorkerThread : public QThread {
  Q_OBJECT

 public:
  TcpSocketWorkerThread();
  ~TcpSocketWorkerThread() override;

  TcpSocketWorkerMailbox *mailbox() const { return m_mailbox; }

 protected:
  void run() override;

 private:
  TcpSocketWorkerMailbox *m_mailbox;
};

// The process-wide threads, made on first use, as many as the ideal thread count.
const QList<TcpSocketWorkerThread *> &tcpSocketWorkerThreads();

// A thread of the pool, picked uniformly at random.
TcpSocketWorkerThread *pickTcpSocketWorkerThread();

}  // namespace tcp_connection_impl
