/*
 * Drives one connection through Connecting, Connected and Ready, and back to Disconnected. A
 * session establisher lives only from Connected until Ready or the close, and every failure path
 * records m_lastError before it enters Disconnected, because closing reads that error to choose
 * between QUIT, a retry and giving up. Each attempt gets its own QSslSocket and line reader, while
 * the reply timer and the failure count outlast them. The reconnect delay and the time-outs are
 * shared by the whole process.
 */
#include "impl/SmtpSocket.h"

#include <QDebug>
#include <QTimer>

#include "impl/SmtpLineReader.h"
#include "impl/SmtpSessionEstablisher.h"

namespace email_kit_impl {

namespace {

int &reconnectDelay() {
  static int millis = SmtpSocket::kDefaultReconnectDelayMillis;
  return millis;
}

SmtpTimeouts &currentTimeouts() {
  static SmtpTimeouts timeouts;
  return timeouts;
}

}  // namespace

void SmtpSocket::setReconnectDelayMillis(int millis) { reconnectDelay() = millis; }

void SmtpSocket::setTimeouts(const SmtpTimeouts &timeouts) { currentTimeouts() = timeouts; }

const SmtpTimeouts &SmtpSocket::timeouts() { return currentTimeouts(); }

int SmtpSocket::reconnectDelayMillis() { return reconnectDelay(); }

// The scheduled flag starts out true because the first attempt is already queued: isStopped() is
// false until then, and restart() cannot start a second attempt beside it.
SmtpSocket::SmtpSocket(const SmtpClientConfig &config, QObject *parent)
    : QObject(parent),
      m_config(config),
      m_isReconnectScheduled(true),
      m_replyTimer(new QTimer(this)) {
  m_replyTimer->setSingleShot(true);
  connect(m_replyTimer, &QTimer::timeout, this, &SmtpSocket::onReplyTimedOut);
  QTimer::singleShot(0, this, &SmtpSocket::reconnect);
}

// Closing may queue a retry here, but it never fires: the timer call is bound to this object.
SmtpSocket::~SmtpSocket() { setState(Disconnected); }

bool SmtpSocket::isStopped() const { return m_state == Disconnected && !m_isReconnectScheduled; }

void SmtpSocket::write(const QByteArray &bytes) {
  if (m_state == Ready && m_sslSocket) {
    m_sslSocket->write(bytes);
  }
}

void SmtpSocket::restart() {
  if (isStopped()) {
    m_failedAttemptCount = 0;
    reconnect();
  }
}

void SmtpSocket::expectReplyWithin(int millis) {
  m_replyTimeoutMillis = millis;
  // Starting a running timer begins the interval again, so waits replace each other and never add
  // up.
  m_replyTimer->start(millis);
}

void SmtpSocket::stopWaiting() { m_replyTimer->stop(); }

qint64 SmtpSocket::bytesToWrite() const {
  return m_sslSocket ? m_sslSocket->bytesToWrite() + m_sslSocket->encryptedBytesToWrite() : 0;
}

QString SmtpSocket::peerName() const {
  return m_config.host() + ":" + QString::number(m_config.port());
}

void SmtpSocket::onReplyTimedOut() {
  if (m_state == Disconnected) {
    return;
  }
  qWarning().noquote() << "No reply from the SMTP server within" << m_replyTimeoutMillis
                       << "ms:" << peerName();
  // Set before the signal so that receivers can read it; the state changes only afterwards.
  m_lastError = SmtpSocketError::fromSocketError(QAbstractSocket::SocketTimeoutError);
  emit replyTimedOut();
  setState(Disconnected);
}

void SmtpSocket::onLineTooLong() {
  qWarning().noquote() << "SMTP server sent a reply line longer than"
                       << SmtpLineReader::kMaxLineLength << "bytes, closing the connection:"
                       << peerName();
  // A ServerError is not transient, so no retry follows.
  m_lastError = SmtpSocketError(SmtpSocketError::ServerError);
  setState(Disconnected);
}

void SmtpSocket::reconnect() {
  // Cleared even for a null config, which leaves the socket stopped.
  m_isReconnectScheduled = false;
  // Nowhere to connect to: a client of the null config refuses every message anyway.
  if (!m_config.isNull()) {
    setState(Connecting);
  }
}

void SmtpSocket::setState(State state) {
  if (m_state == state) {
    return;
  }
  const State previous = m_state;
  // Assigned before the work below, which can change the state again from inside. The outer call
  // then still emits stateChanged, so receivers should read state() and not count signals.
  m_state = state;
  switch (state) {
    case Connecting:
      startConnecting();
      break;
    case Connected:
      qInfo().noquote() << "Connected to:" << m_config.host() + ":" + QString::number(m_config.port());
      m_establisher = new SmtpSessionEstablisher(this);
      connect(m_establisher, &SmtpSessionEstablisher::stateChanged, this,
              &SmtpSocket::onSmtpSessionEstablisherStateChanged);
      m_establisher->start();
      break;
    case Ready:
      // Reset here and not on Connected: a server that accepts connections but never completes a
      // session still uses up the retries.
      m_failedAttemptCount = 0;
      m_replyTimer->stop();
      destroyEstablisher();
      break;
    case Disconnected:
      closeConnection(previous);
      break;
  }
  emit stateChanged();
}

void SmtpSocket::startConnecting() {
  qInfo().noquote() << "Connecting to:" << m_config.host() + ":" + QString::number(m_config.port());
  m_lastError = SmtpSocketError();
  m_sslSocket = new QSslSocket(this);
  m_sslSocket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  connect(m_sslSocket, &QAbstractSocket::stateChanged, this, &SmtpSocket::onSocketStateChanged);
  connect(m_sslSocket, &QAbstractSocket::errorOccurred, this, &SmtpSocket::onSocketErrorOccured);
  connect(m_sslSocket, &QSslSocket::sslErrors, this, &SmtpSocket::onSocketSslErrorsOccured);
  m_lineReader = new SmtpLineReader(m_sslSocket, m_sslSocket);
  connect(m_lineReader, &SmtpLineReader::ready, this, &SmtpSocket::newSmtpLine);
  connect(m_lineReader, &SmtpLineReader::lineTooLong, this, &SmtpSocket::onLineTooLong);
  // A peer that never completes the TCP handshake counts as one that never greets.
  expectReplyWithin(timeouts().m_replyMillis);
  m_sslSocket->connectToHost(m_config.host(), m_config.port(), QIODevice::ReadWrite,
                             QAbstractSocket::AnyIPProtocol);
}

void SmtpSocket::closeConnection(State previousState) {
  qInfo().noquote() << "Connection closed:"
                    << m_config.host() + ":" + QString::number(m_config.port());
  m_replyTimer->stop();
  destroyEstablisher();
  if (QSslSocket *socket = m_sslSocket) {
    // QUIT is sent only on an orderly close of a ready session; after an error, or in the middle
    // of the set-up, the connection is just closed.
    if (m_lastError.isNull() && previousState == Ready) {
      socket->write("QUIT\r\n");
      if (socket->bytesToWrite() > 0) {
        // The destructor also comes this way, and the event loop may get no further chance to send
        // the bytes.
        socket->flush();
      }
    }
    // Lines still being read from this connection reach nobody.
    m_lineReader->disconnect(this);
    // Cut off before disconnectFromHost(), whose state change would otherwise come back into
    // onSocketStateChanged and overwrite m_lastError.
    socket->disconnect(this);
    socket->disconnectFromHost();
    // Deleted later, since one of this socket's own signals may have led here.
    socket->deleteLater();
    m_sslSocket = nullptr;
    m_lineReader = nullptr;
  }
  // A failure that another attempt cannot mend gets none; transient ones get a few in a row.
  if (!m_lastError.isTransient() || m_failedAttemptCount >= kMaxReconnectAttempts) {
    return;
  }
  // With a limit of 3, failures one to three each schedule a retry and the fourth finds the count
  // at 3 and stops, which makes four attempts in all. A close without an error counts too, as a
  // null error is transient.
  ++m_failedAttemptCount;
  // Set before setState emits stateChanged, so that receivers asking isStopped() see that an
  // attempt is still to come.
  m_isReconnectScheduled = true;
  QTimer::singleShot(reconnectDelay(), this, &SmtpSocket::reconnect);
}

void SmtpSocket::destroyEstablisher() {
  if (m_establisher != nullptr) {
    // It may be emitting the state that brought us here.
    m_establisher->disconnect(this);
    // Stops further server lines from reaching the establisher while it waits for deletion.
    disconnect(m_establisher);
    m_establisher->deleteLater();
    m_establisher = nullptr;
  }
}

void SmtpSocket::onSocketStateChanged(QAbstractSocket::SocketState socketState) {
  if (socketState == QAbstractSocket::ConnectedState) {
    setState(Connected);
  } else if (socketState == QAbstractSocket::UnconnectedState) {
    // A close without a socket error gives a null error here, which closeConnection still treats
    // as worth a retry.
    m_lastError = SmtpSocketError::fromSocketError(m_sslSocket->error());
    if (!m_lastError.isNull()) {
      qWarning() << "Socket Error:" << m_sslSocket->error();
    }
    setState(Disconnected);
  }
}

void SmtpSocket::onSmtpSessionEstablisherStateChanged() {
  switch (m_establisher->state()) {
    case SmtpSessionEstablisher::SessionReady:
      setState(Ready);
      break;
    case SmtpSessionEstablisher::AuthFailed:
      m_lastError = SmtpSocketError(SmtpSocketError::AuthenticationError);
      setState(Disconnected);
      break;
    case SmtpSessionEstablisher::EncryptionUnavailable:
      m_lastError = SmtpSocketError(SmtpSocketError::EncryptionError);
      setState(Disconnected);
      break;
    case SmtpSessionEstablisher::SessionFailed:
      m_lastError = SmtpSocketError(SmtpSocketError::ServerError);
      setState(Disconnected);
      break;
    default:
      break;
  }
}

void SmtpSocket::onSocketErrorOccured(QAbstractSocket::SocketError error) {
  qWarning() << "Socket Error:" << error;
  m_lastError = SmtpSocketError::fromSocketError(error);
  // Closing cuts the socket's signals, so the state change that follows an error does not arrive
  // as a second failure.
  setState(Disconnected);
}

void SmtpSocket::onSocketSslErrorsOccured(const QList<QSslError> &errors) {
  // Only logged: as nothing calls ignoreSslErrors(), Qt fails the handshake, and that arrives as a
  // socket error.
  qWarning() << "SSL Handshake failed:" << errors;
}

}  // namespace email_kit_impl
