#pragma once

#include <QList>
#include <QSslConfiguration>
#include <functional>
#include <memory>

#include "TcpSocketProtocolResolver.h"

class QObject;
class QSslSocket;
class QThread;

namespace qtaux_network_impl {

// The server-side TLS starts of one listener, run on the process's handshake threads
// (TlsHandshakeThread.h), so that a handshake never holds up the listener's thread. A socket
// comes back only once its handshake is done and its decrypted stream is classified, or not at
// all: it is deleted on its thread at the time-out, at a disconnect, or when the pool goes. A
// socket changes threads only on a later event-loop turn than any of its own notifications.
//
// Every handshake of a pool uses one TLS context, so that a session ticket or id issued on one
// thread resumes on another. Sharing it between threads is safe while the configuration sets no
// ALPN protocols and keeps SslOptionDisableSessionSharing on: then Qt only reads the context
// after making it (the ALPN callback and the shared client session would be written per socket),
// and OpenSSL's SSL_CTX is safe for concurrent handshakes as long as nothing changes its
// settings: its session cache and reference counts take their own locks, and its ticket keys are
// made with it. Lives on the listener's thread.
class TlsHandshakePool {
 public:
  // Called on the thread of `receiver` with each socket that comes back, which it then owns
  // (without parent, on that thread), and the protocol of the decrypted stream.
  using Done =
      std::function<void(QSslSocket *socket, TcpSocketProtocolResolver::Protocol protocol)>;

  // `receiver` outlives the pool; `done` is called only while the pool exists.
  TlsHandshakePool(QObject *receiver, Done done);
  // Sockets still in a handshake end on their threads soon after.
  ~TlsHandshakePool();
  TlsHandshakePool(const TlsHandshakePool &) = delete;
  TlsHandshakePool &operator=(const TlsHandshakePool &) = delete;

  // Takes a plain socket without parent whose ClientHello waits unread; call on a later
  // event-loop turn than the socket's own notifications. The handshake and the first decrypted
  // bytes must come within `timeoutMillis` from now, the time in the queue included.
  void start(QSslSocket *socket, const QSslConfiguration &configuration, qint64 timeoutMillis);

  // Called on the handshake's thread as each handshake starts; for tests.
  static void setStartedHookForTests(std::function<void(QThread *thread)> hook);

  // What the pool shares with its sockets on the handshake threads; outlives the pool.
  struct Shared;

 private:
  std::shared_ptr<Shared> m_shared;
  // One per handshake thread, in the same order, each living there: the parent of the
  // resolvers of its sockets.
  QList<QObject *> m_hosts;
};

}  // namespace qtaux_network_impl
