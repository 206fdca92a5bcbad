#include "TcpListener.h"

#include <QDebug>
#include <QHostAddress>
#include <QSettings>
#include <QSslCipher>
#include <QSslEllipticCurve>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "FatalExit.h"
#include "Ipv4Util.h"
#include "LogFloodLimit.h"
#include "SslSocketLogger.h"
#include "TcpSocketProtocolResolver.h"
#include "impl/TlsHandshakePool.h"
#include "impl/TlsHandshakeThread.h"

namespace {

// At most one warning of a kind in this time, however many connections meet it.
constexpr qint64 kDescriptorWarningIntervalMillis = 10000;
// Qt stops accepting after a failed accept and never starts again by itself; the connections
// that come meanwhile wait in the system's queue.
constexpr int kAcceptRetryDelayMillis = 100;
// Connections the system queues before they are accepted. Past the queue a new client's SYN is
// dropped and it tries again only after a second, so a crowd arriving while the main thread is
// busy with handshakes must fit; the system caps it at net.core.somaxconn.
constexpr int kListenBacklog = 1024;

// Whether taking `socketDescriptor` leaves the process fewer than the reserve. The system hands
// out the lowest free number, so only the numbers above it can still be free.
bool takesDescriptorReserve(qintptr socketDescriptor) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return false;
  }
  return static_cast<rlim_t>(socketDescriptor) +
             static_cast<rlim_t>(TcpListener::descriptorReserve()) >=
         limit.rlim_cur;
}

bool isTimeToWarn(QElapsedTimer &sinceWarning) {
  if (sinceWarning.isValid() && !sinceWarning.hasExpired(kDescriptorWarningIntervalMillis)) {
    return false;
  }
  sinceWarning.start();
  return true;
}

// Sorted ascending, without duplicates; built once, at the first connection.
const std::vector<quint32> &blockedPeerAddresses() {
  static const std::vector<quint32> addresses = [] {
    std::vector<quint32> result;
    const QStringList texts =
        QSettings().value(QStringLiteral("blockedPeerAddresses")).toStringList();
    for (const QString &text : texts) {
      const Ipv4FromStringResult parsed = ipv4FromString(text);
      if (parsed.m_isFailed) {
        qWarning() << "Ignored blockedPeerAddresses entry, not an IPv4 address:" << text;
        continue;
      }
      result.push_back(parsed.m_address);
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
  }();
  return addresses;
}

// An IPv6 peer that is not IPv4-mapped is never blocked.
bool isBlocked(const QHostAddress &peer, quint32 *ipv4Address) {
  bool isIpv4 = false;
  *ipv4Address = peer.toIPv4Address(&isIpv4);
  const std::vector<quint32> &blocked = blockedPeerAddresses();
  return isIpv4 && std::binary_search(blocked.begin(), blocked.end(), *ipv4Address);
}

}  // namespace

QSslConfiguration TcpListener::serverSslConfiguration(QSslConfiguration configuration) {
  static const QList<QSslCipher> ciphers = [] {
    QList<QSslCipher> result;
    for (const QSslCipher &cipher : QSslConfiguration::supportedCiphers()) {
      const QString authentication = cipher.authenticationMethod();
      const QString encryption = cipher.encryptionMethod();
      // Forward secrecy and authenticated encryption only; TLS 1.3 suites all have both. "ECDH"
      // is OpenSSL's name of ephemeral ECDH key exchange; its PSK suites say "ECDHEPSK".
      const bool isEcdheAead =
          cipher.keyExchangeMethod() == QLatin1String("ECDH") &&
          (authentication == QLatin1String("RSA") || authentication == QLatin1String("ECDSA")) &&
          (encryption.startsWith(QLatin1String("AESGCM")) ||
           encryption.startsWith(QLatin1String("CHACHA20")));
      if (cipher.protocol() == QSsl::TlsV1_3 ||
          (cipher.protocol() == QSsl::TlsV1_2 && isEcdheAead)) {
        result.append(cipher);
      }
    }
    return result;
  }();
  // A finite-field group (ffdhe8192) or a large curve costs the server tens to hundreds of
  // milliseconds per handshake, at the choice of the client.
  static const QList<QSslEllipticCurve> groups = {
      QSslEllipticCurve::fromShortName(QStringLiteral("X25519")),
      QSslEllipticCurve::fromShortName(QStringLiteral("prime256v1")),
      QSslEllipticCurve::fromShortName(QStringLiteral("secp384r1")),
  };
  configuration.setEllipticCurves(groups);
  configuration.setProtocol(QSsl::TlsV1_2OrLater);
  configuration.setCiphers(ciphers);
  // Qt's automatic mode asks a client for a certificate on a server socket, and nothing reads it.
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  // Qt's own session cache is a client's; on a server socket it would only keep the last session.
  configuration.setSslOption(QSsl::SslOptionDisableSessionSharing, true);
  // Otherwise Qt encodes every finished handshake's session into the socket's configuration,
  // for a client to offer again; a server never offers one, and a burst of new connections
  // pays for it on the main thread.
  configuration.setSslOption(QSsl::SslOptionDisableSessionPersistence, true);
  return configuration;
}

int TcpListener::descriptorReserve() {
  static const int reserve = 32 + 2 * qMax(1, QThread::idealThreadCount());
  return reserve;
}

TcpListener::TcpListener(const HostPort &address, const QSslCertificate &certificate,
                         const QSslKey &privateKey, QObject *parent)
    : QTcpServer(parent),
      m_certificate(certificate),
      m_privateKey(privateKey),
      m_protocolResolveTimeoutMillis(TcpSocketProtocolResolver::defaultTimeoutMillis) {
  qDebug() << "Preparing TcpListener, address: " << address.toString();
  setListenBacklogSize(kListenBacklog);
  if (!listen(QHostAddress(address.host()), address.port())) {
    qCritical() << "Error in TcpListener, address: " << address.toString() << ", error: "
                << errorString();
    fatalExit(-1);
  }
  connect(this, &QTcpServer::acceptError, this, &TcpListener::onAcceptError);
  // Started before any connection is accepted: each event loop needs descriptors of its own,
  // which a crowd of connections would otherwise have taken.
  qtaux_network_impl::tlsHandshakeThreads();
  qDebug() << "TcpListener is waiting for incoming connections, address: "
           << HostPort(serverAddress().toString(), serverPort()).toString();
}

TcpListener::~TcpListener() = default;

void TcpListener::setProtocolResolveTimeoutMillis(qint64 timeoutMillis) {
  m_protocolResolveTimeoutMillis = timeoutMillis;
}

void TcpListener::incomingConnection(qintptr socketDescriptor) {
  if (takesDescriptorReserve(socketDescriptor)) {
    refuseForLackOfDescriptors(socketDescriptor);
    return;
  }
  auto *socket = new QSslSocket;
  new SslSocketLogger(socket);
  if (!socket->setSocketDescriptor(socketDescriptor, QAbstractSocket::ConnectedState,
                                   QIODevice::ReadWrite)) {
    qCritical() << "Failed to call QSslSocket::setSocketDescriptor(), socket descriptor: "
                << socketDescriptor;
    socket->deleteLater();
    return;
  }
  // The handshake's session tickets and the first response are written apart; with Nagle the
  // response would wait for the client's delayed acknowledgement, 40 ms on Linux.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  quint32 ipv4Address = 0;
  if (isBlocked(socket->peerAddress(), &ipv4Address)) {
    static LogFloodLimit s_blockedLog;
    if (const LogFloodLimit::Admission admission = s_blockedLog.admit()) {
      qDebug() << "Blocked:" << ipv4ToString(ipv4Address) << admission;
    }
    socket->deleteLater();
    return;
  }
  onIncomingConnection(socket);
}

void TcpListener::refuseForLackOfDescriptors(qintptr socketDescriptor) {
  // Closed at once, so that a crowd at the door holds no more than one descriptor.
  ::close(static_cast<int>(socketDescriptor));
  ++m_refusedConnectionCount;
  if (isTimeToWarn(m_sinceRefusalWarning)) {
    qWarning() << "Connections refused for lack of file descriptors:" << m_refusedConnectionCount;
  }
}

void TcpListener::onAcceptError() {
  if (isTimeToWarn(m_sinceAcceptErrorWarning)) {
    qWarning() << "Accepting paused for 100 ms:" << errorString();
  }
  QTimer::singleShot(kAcceptRetryDelayMillis, this, [this] {
    if (isListening()) {
      resumeAccepting();
    }
  });
}

void TcpListener::onIncomingConnection(QSslSocket *qSslSocket) {
  auto *resolver =
      new TcpSocketProtocolResolver(qSslSocket, this, m_protocolResolveTimeoutMillis);
  connect(resolver, &TcpSocketProtocolResolver::resolved, this,
          &TcpListener::onIncomingConnectionProtocolResolved);
}

void TcpListener::onIncomingConnectionProtocolResolved() {
  auto *resolver = qobject_cast<TcpSocketProtocolResolver *>(sender());
  if (resolver == nullptr) {
    return;
  }
  switch (resolver->protocol()) {
    case TcpSocketProtocolResolver::DataFrame:
    case TcpSocketProtocolResolver::WebSocket:
    case TcpSocketProtocolResolver::SslHandshake:
      // The socket moves to a handshake thread, or its receiver moves it to a worker thread or
      // to Qt's WebSocket server, which must not happen inside the socket's own read
      // notification, where this may run. Until then the resolver keeps the socket, and takes
      // it along if the listener goes first.
      QTimer::singleShot(0, resolver, [this, resolver] { handOver(resolver); });
      return;
    default:
      handOver(resolver);
      return;
  }
}

void TcpListener::handOver(TcpSocketProtocolResolver *resolver) {
  auto *socket = qobject_cast<QSslSocket *>(resolver->takeSocket());
  const TcpSocketProtocolResolver::Protocol protocol = resolver->protocol();
  resolver->deleteLater();
  if (socket != nullptr) {
    handOver(socket, protocol);
  }
}

void TcpListener::handOver(QSslSocket *socket, TcpSocketProtocolResolver::Protocol protocol) {
  switch (protocol) {
    case TcpSocketProtocolResolver::DataFrame:
      if (socket->isEncrypted()) {
        emit newDataFrameConnection(socket);
      } else {
        static LogFloodLimit s_plainDataFrameLog;
        if (const LogFloodLimit::Admission admission = s_plainDataFrameLog.admit()) {
          qCritical() << "DataFrame protocol on non-encrypted socket is not supported "
                      << socket->peerAddress() << admission;
        }
        socket->deleteLater();
      }
      return;
    case TcpSocketProtocolResolver::Http:
      emit newHttpConnection(socket);
      return;
    case TcpSocketProtocolResolver::WebSocket:
      emit newWebSocketConnection(socket);
      return;
    case TcpSocketProtocolResolver::SslHandshake:
      if (socket->isEncrypted()) {
        static LogFloodLimit s_encryptedHandshakeLog;
        if (const LogFloodLimit::Admission admission = s_encryptedHandshakeLog.admit()) {
          qCritical() << "Trying to initiate SSL-Handshake on already encrypted socket, "
                         "aborting connection..."
                      << admission;
        }
        socket->deleteLater();
      } else if (!m_certificate.isNull() && !m_privateKey.isNull()) {
        if (m_tlsHandshakes == nullptr) {
          // Every accepted socket starts from the same default configuration.
          m_sslConfiguration = serverSslConfiguration(socket->sslConfiguration());
          m_sslConfiguration.setPrivateKey(m_privateKey);
          m_sslConfiguration.setLocalCertificate(m_certificate);
          m_tlsHandshakes = std::make_unique<qtaux_network_impl::TlsHandshakePool>(
              this, [this](QSslSocket *encrypted, TcpSocketProtocolResolver::Protocol inside) {
                handOver(encrypted, inside);
              });
        }
        m_tlsHandshakes->start(socket, m_sslConfiguration, m_protocolResolveTimeoutMillis);
      } else {
        static LogFloodLimit s_missingCertificateLog;
        if (const LogFloodLimit::Admission admission = s_missingCertificateLog.admit()) {
          qCritical() << "Failed to initiate SSL-Handshake, m_certificate or/and m_privateKey "
                         "are NULLs"
                      << admission;
        }
        socket->deleteLater();
      }
      return;
    default: {
      static LogFloodLimit s_unknownProtocolLog;
      if (const LogFloodLimit::Admission admission = s_unknownProtocolLog.admit()) {
        qCritical() << "Unknown protocol on " << socket->peerAddress() << admission;
      }
      // Nothing more of this peer is read.
      socket->abort();
      socket->deleteLater();
      return;
    }
  }
}
