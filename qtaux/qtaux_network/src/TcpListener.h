#pragma once

#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <memory>

#include "HostPort.h"
#include "TcpSocketProtocolResolver.h"

class QSslSocket;
class QTcpSocket;

namespace qtaux_network_impl {
class TlsHandshakePool;
}

// The one listening port of the server. Every accepted connection is classified by a
// TcpSocketProtocolResolver; a TLS ClientHello starts server-side TLS with the certificate and
// key on the process's handshake threads, which classify the decrypted stream again and give
// the socket back. A classified socket is handed out once, on the listener's thread, without
// parent and with its first bytes still unread; the receiver owns it. A plain HTTP socket may
// be handed out inside its own readyRead, every other one on a later turn. Peers on the block list (the setting "blockedPeerAddresses", read once per process)
// are closed at once. A connection that would leave the process fewer than descriptorReserve()
// file descriptors is closed at once too, so that the database, the logs and the event loops of
// new threads always find one; a failed accept (Qt then stops accepting) is retried shortly
// after. Lives on the main thread.
class TcpListener : public QTcpServer {
  Q_OBJECT

 public:
  // Listens at once; a failure to listen ends the process with exit code -1.
  TcpListener(const HostPort &address, const QSslCertificate &certificate,
              const QSslKey &privateKey, QObject *parent);
  // Connections not yet handed out end with it.
  ~TcpListener() override;

  // How long a connection may take to show its protocol, counted from its acceptance and again
  // from its TLS start; 10000 ms unless a test shortens it. Applies to later connections.
  qint64 protocolResolveTimeoutMillis() const { return m_protocolResolveTimeoutMillis; }
  void setProtocolResolveTimeoutMillis(qint64 timeoutMillis);

  // The configuration given, limited to TLS 1.2 and later, to the key exchange groups X25519,
  // P-256 and P-384, and in TLS 1.2 to ECDHE suites with RSA or ECDSA authentication and AEAD
  // ciphers; TLS 1.3 keeps all its suites. No client certificate is asked for, and
  // the client-side session cache and session keeping of Qt are left out.
  static QSslConfiguration serverSslConfiguration(QSslConfiguration configuration);

  // The file descriptors below the process's limit that connections never take: 32 for the
  // database, the log files and outgoing connections, and two a processor for the threads that
  // thread pools start later, each of which needs a descriptor for its event loop.
  static int descriptorReserve();

 signals:
  // Only ever an encrypted socket.
  void newDataFrameConnection(QTcpSocket *socket);
  void newHttpConnection(QTcpSocket *socket);
  void newWebSocketConnection(QTcpSocket *socket);

 public slots:
  void onIncomingConnection(QSslSocket *qSslSocket);
  void onIncomingConnectionProtocolResolved();

 protected:
  void incomingConnection(qintptr socketDescriptor) override;

 private:
  // Closes the accepted descriptor before anything is built on it; warns at most every 10 s.
  void refuseForLackOfDescriptors(qintptr socketDescriptor);
  void onAcceptError();
  // Takes the resolver's socket and hands it on by its protocol.
  void handOver(TcpSocketProtocolResolver *resolver);
  void handOver(QSslSocket *socket, TcpSocketProtocolResolver::Protocol protocol);

  QSslCertificate m_certificate;
  QSslKey m_privateKey;
  qint64 m_protocolResolveTimeoutMillis;
  // Made at the first TLS start and given to every later one.
  QSslConfiguration m_sslConfiguration;
  std::unique_ptr<qtaux_network_impl::TlsHandshakePool> m_tlsHandshakes;
  qint64 m_refusedConnectionCount = 0;
  QElapsedTimer m_sinceRefusalWarning;
  QElapsedTimer m_sinceAcceptErrorWarning;
};
