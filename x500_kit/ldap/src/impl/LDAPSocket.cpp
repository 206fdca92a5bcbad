#include "impl/LDAPSocket.h"

#include <QDebug>
#include <QTimer>

namespace ldap_impl {

LDAPSocket::LDAPSocket(QObject *parent) : QSslSocket(parent), m_connectionTimer(new QTimer(this)) {
  // The client reads a slice per turn; the rest waits in the peer's and the kernel's buffers.
  setReadBufferSize(kReadBufferOctets);
  m_connectionTimer->setSingleShot(true);
  m_connectionTimer->setInterval(kConnectionTimeoutMillis);
  // Before the client's own connections, so each event is logged before the client acts on it.
  QObject::connect(m_connectionTimer, &QTimer::timeout, this, &LDAPSocket::onConnectionTimeout);
  QObject::connect(this, &QSslSocket::connected, this, &LDAPSocket::onConnected);
  QObject::connect(this, &QSslSocket::encrypted, this, &LDAPSocket::onEncrypted);
  QObject::connect(this, &QSslSocket::errorOccurred, this, &LDAPSocket::onError);
  QObject::connect(this, qOverload<const QList<QSslError> &>(&QSslSocket::sslErrors), this,
                   &LDAPSocket::onSSLErrors);
  QObject::connect(this, &QSslSocket::stateChanged, this, &LDAPSocket::onStateChanged);
}

LDAPSocket::~LDAPSocket() {
  // The base's destructor closes the socket and reports it; this part is gone by then.
  QObject::disconnect(this, nullptr, this, nullptr);
}

void LDAPSocket::connectTo(const QString &host, quint16 port, bool isTls) {
  m_peer = host + QLatin1Char(':') + QString::number(port);
  if (isTls) {
    connectToHostEncrypted(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
  } else {
    connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
  }
}

void LDAPSocket::onConnected() { qInfo() << "Connected to: " << m_peer; }

void LDAPSocket::onEncrypted() { qInfo() << "Encrypted connection: " << m_peer; }

void LDAPSocket::onError(QAbstractSocket::SocketError) {
  qCritical() << "Error " << errorString() << ", connection: " << m_peer;
}

void LDAPSocket::onSSLErrors(const QList<QSslError> &errors) {
  qWarning() << errors << ", connection: " << m_peer;
}

void LDAPSocket::onStateChanged(QAbstractSocket::SocketState state) {
  const bool isOpening = state == QAbstractSocket::HostLookupState ||
                         state == QAbstractSocket::ConnectingState;
  if (isOpening && !m_connectionTimer->isActive()) {
    m_connectionTimer->start();
  } else if (!isOpening && m_connectionTimer->isActive()) {
    m_connectionTimer->stop();
  }
}

void LDAPSocket::onConnectionTimeout() {
  setSocketError(QAbstractSocket::SocketTimeoutError);
  setErrorString(QStringLiteral("The socket operation timed out."));
  emit errorOccurred(QAbstractSocket::SocketTimeoutError);
}

}  // namespace ldap_impl
