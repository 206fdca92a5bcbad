#pragma once

#include <QList>
#include <QThread>
#include <atomic>

namespace qtaux_network_impl {

// One event loop that runs server-side TLS handshakes, at the background priority of
// ThreadPriority.h, so that handshakes, whose number outside parties choose, take what CPU the
// main thread leaves. Starts in its constructor; the destructor quits the loop and waits for it.
class TlsHandshakeThread : public QThread {
  Q_OBJECT

 public:
  explicit TlsHandshakeThread(int index);
  ~TlsHandshakeThread() override;

  // Sockets placed on this thread that have not left it; any thread.
  int socketCount() const { return m_socketCount.load(std::memory_order_relaxed); }
  void addSocket() { m_socketCount.fetch_add(1, std::memory_order_relaxed); }
  void removeSocket() { m_socketCount.fetch_sub(1, std::memory_order_relaxed); }

 protected:
  void run() override;

 private:
  std::atomic<int> m_socketCount{0};
};

// The process-wide threads, made on first use: half the ideal thread count, at least 2 (so that
// one long handshake never holds up the others) and at most 4.
const QList<TlsHandshakeThread *> &tlsHandshakeThreads();

// The thread with the fewest sockets; among equals the next after the last one picked, so that
// connections made one after another are spread over the threads. Any thread.
TlsHandshakeThread *pickTlsHandshakeThread();

}  // namespace qtaux_network_impl
