/*
 * Keeps a TLS socket to the control server and turns its byte stream into frames and back.
 * Starting replaces any socket with a fresh one; a loss schedules the same replacement after a
 * random delay. Received bytes gather in one buffer until a whole frame can be cut off and
 * signalled, while outgoing frames gather in another that is flushed at once and retried if the
 * socket takes only part. A null socket pointer means that there is no connection to read from or
 * write to, and handlers test it because a signal they emit can end in the socket being dropped.
 */
#include "impl/ClientConnection.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>

#include "DataFrame.h"

namespace morvek_server_control_executor_impl {
namespace {

// 0x800000 is 8388608 bytes, or 8 MiB, the payload limit handed to the frame reader.
constexpr int kMaxDataFramePayloadSize = 0x800000;
constexpr int kFlushRetryMillis = 100;

// The errors that a pinned self-signed certificate is expected to raise, and nothing else.
bool isPinnableError(const QSslError &error) {
  return error.error() == QSslError::SelfSignedCertificate ||
         error.error() == QSslError::HostNameMismatch;
}

}  // namespace

ClientConnection::ClientConnection(const HostPort &serverHostPort,
                                   const QSslCertificate &pinnedServerCertificate,
                                   int reconnectDelayUnitMillis, QObject *parent)
    : QObject(parent),
      m_serverHostPort(serverHostPort),
      m_pinnedServerCertificate(pinnedServerCertificate),
      m_reconnectDelayUnitMillis(reconnectDelayUnitMillis) {}

void ClientConnection::start() { renewSocket(); }

void ClientConnection::stop() {
  m_isReconnectScheduled = false;
  m_inBuffer.clear();
  dropSocket();
}

QSslSocket *ClientConnection::newSocket() { return new QSslSocket(this); }

void ClientConnection::dropSocket() {
  if (m_socket == nullptr) {
    return;
  }
  // Signals are cut before the abort; otherwise the abort's own disconnected signal would schedule
  // a reconnect, even after a stop.
  m_socket->disconnect(this);
  m_socket->abort();
  // Deletion is deferred because this can run inside a slot called by that very socket.
  m_socket->deleteLater();
  m_socket = nullptr;
}

void ClientConnection::renewSocket() {
  m_isReconnectScheduled = false;
  // The rest of a frame from the old connection must not be put in front of the new stream, or the
  // frame boundaries would be wrong.
  m_inBuffer.clear();
  dropSocket();
  // Returning here leaves no socket and no pending attempt, so nothing retries an address that
  // cannot become valid.
  if (!m_serverHostPort.isValid()) {
    qCritical().noquote() << QStringLiteral("Wrong params provided: m_serverHostPort=") +
                                 m_serverHostPort.toString();
    return;
  }
  m_socket = newSocket();
  m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(m_socket, &QSslSocket::encrypted, this, &ClientConnection::onSocketEncrypted);
  connect(m_socket, &QSslSocket::encryptedBytesWritten, this,
          &ClientConnection::onSocketEncryptedBytesWritten);
  connect(m_socket, &QSslSocket::modeChanged, this, &ClientConnection::onSocketModeChanged);
  connect(m_socket, &QSslSocket::peerVerifyError, this, &ClientConnection::onSocketPeerVerifyError);
  connect(m_socket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          &ClientConnection::onSocketPreSharedKeyAuthenticationRequired);
  connect(m_socket, &QSslSocket::sslErrors, this, &ClientConnection::onSocketSslErrors);
  connect(m_socket, &QSslSocket::connected, this, &ClientConnection::onSocketConnected);
  connect(m_socket, &QSslSocket::disconnected, this, &ClientConnection::onSocketDisconnected);
  connect(m_socket, &QSslSocket::errorOccurred, this, &ClientConnection::onSocketError);
  connect(m_socket, &QSslSocket::hostFound, this, &ClientConnection::onSocketHostFound);
  connect(m_socket, &QSslSocket::proxyAuthenticationRequired, this,
          &ClientConnection::onSocketProxyAuthenticationRequired);
  connect(m_socket, &QSslSocket::stateChanged, this, &ClientConnection::onSocketStateChanged);
  connect(m_socket, &QSslSocket::readyRead, this, &ClientConnection::onSocketReadyRead);
  qDebug().noquote() << QStringLiteral("Connecting to: ") + m_serverHostPort.host() + u':' +
                            QString::number(m_serverHostPort.port());
  // Connecting comes after all the signals are wired, so that no early state change or error is
  // missed.
  m_socket->connectToHostEncrypted(m_serverHostPort.host(), m_serverHostPort.port(),
                                   QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void ClientConnection::reconnectToServerWithDelay() {
  // One loss can raise both an error and a disconnect; the flag turns the second call into a
  // no-op.
  if (m_isReconnectScheduled) {
    return;
  }
  m_isReconnectScheduled = true;
  // The upper bound is exclusive, so n is 1 to 5. With a unit of 1000 ms, n = 3 waits 3000 ms.
  const int n = QRandomGenerator::global()->bounded(1, 6);
  qDebug().noquote() << QStringLiteral("Next connection attempt will occur in ~%1 seconds.").arg(n);
  QTimer::singleShot(n * m_reconnectDelayUnitMillis, this, [this] {
    // A stop in the meantime cancels the attempt.
    if (m_isReconnectScheduled) {
      renewSocket();
    }
  });
}

// Accepts a failed verification only when a certificate is pinned, the peer presents exactly that
// one, and every error is pinnable. Self-signed plus host name mismatch passes; adding an expired
// certificate error refuses the whole list. It must run directly from the signal, since the socket
// decides on the handshake as soon as the slots return.
void ClientConnection::onSocketSslErrors(const QList<QSslError> &errors) {
  if (m_socket == nullptr || m_pinnedServerCertificate.isNull() ||
      m_socket->peerCertificate() != m_pinnedServerCertificate ||
      !std::all_of(errors.begin(), errors.end(), isPinnableError)) {
    // Not ignored: the handshake fails and the error leads to a reconnect.
    return;
  }
  m_socket->ignoreSslErrors(errors);
}

void ClientConnection::onSocketConnected() {
  qDebug().noquote() << QStringLiteral("Socket Connected to: ") + m_serverHostPort.host() + u':' +
                            QString::number(m_serverHostPort.port());
  emit connectedToServer();
}

void ClientConnection::onSocketDisconnected() {
  qDebug() << "Socket disconnected.";
  emit disconnectedFromServer();
  reconnectToServerWithDelay();
}

void ClientConnection::onSocketError(QAbstractSocket::SocketError error) {
  qDebug() << "Socket Error:" << error;
  reconnectToServerWithDelay();
}

void ClientConnection::onSocketHostFound() { qDebug() << "Host found"; }

void ClientConnection::onSocketProxyAuthenticationRequired(const QNetworkProxy &,
                                                           QAuthenticator *) {
  qDebug() << "Proxy authentication required";
}

void ClientConnection::onSocketStateChanged(QAbstractSocket::SocketState state) {
  qDebug() << "Socket state changed to" << state;
}

void ClientConnection::onSocketReadyRead() {
  if (m_socket == nullptr) {
    qCritical() << "m_socket is nullptr";
    return;
  }
  // A frame may arrive over several reads, so new bytes are added to what the last call left over.
  m_inBuffer.append(m_socket->readAll());
  for (;;) {
    const qsizetype sizeBefore = m_inBuffer.size();
    const DataFrame frame = DataFrame::readFrom(&m_inBuffer, kMaxDataFramePayloadSize);
    if (frame.isNull()) {
      // A frame dropped for its checksum shortens the buffer: frames behind it are complete.
      if (m_inBuffer.size() < sizeBefore) {
        continue;
      }
      break;
    }
    emit incomingMessage(frame.data());
    // A handler may have dropped the socket (a write error), which cleared the buffer.
    if (m_socket == nullptr) {
      break;
    }
  }
}

void ClientConnection::sendToServer(const QByteArray &payload) {
  if (m_socket == nullptr) {
    qCritical() << "m_socket is nullptr";
    return;
  }
  if (m_socket->state() != QAbstractSocket::ConnectedState) {
    qCritical() << "m_socket is not connected";
    return;
  }
  // Appending keeps the order of frames when part of an earlier one is still waiting.
  m_outBuffer.append(DataFrame(payload).toByteArray());
  flushOutBuffer();
}

void ClientConnection::flushOutBuffer() {
  m_isFlushScheduled = false;
  if (m_socket == nullptr || m_outBuffer.isEmpty()) {
    return;
  }
  // write() may accept fewer bytes than offered. Of 100 bytes with 60 accepted, the last 40 stay
  // at the front of the buffer and are tried again after 100 ms.
  const qint64 written = m_socket->write(m_outBuffer);
  if (written < 0) {
    qCritical() << "m_socket write error";
    // The rest of a partly sent frame would mean nothing on a new connection.
    m_outBuffer.clear();
    // The connection is in an unknown state: start over rather than go on half-written.
    m_inBuffer.clear();
    dropSocket();
    // Called explicitly because dropSocket() has cut the signals that would otherwise lead to a
    // reconnect; disconnectedFromServer() is not emitted on this path either.
    reconnectToServerWithDelay();
    return;
  }
  m_outBuffer.remove(0, written);
  if (!m_outBuffer.isEmpty() && !m_isFlushScheduled) {
    m_isFlushScheduled = true;
    QTimer::singleShot(kFlushRetryMillis, this, &ClientConnection::flushOutBuffer);
  }
}

}  // namespace morvek_server_control_executor_impl
