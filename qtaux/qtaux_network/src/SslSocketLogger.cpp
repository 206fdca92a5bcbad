#include "SslSocketLogger.h"

#include <QDebug>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

SslSocketLogger::SslSocketLogger(QObject *socket) : QObject(socket) {
  auto *sslSocket = qobject_cast<QSslSocket *>(socket);
  if (sslSocket == nullptr) {
    return;
  }
  connect(sslSocket, &QSslSocket::peerVerifyError, this, &SslSocketLogger::onPeerVerifyError);
  connect(sslSocket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          &SslSocketLogger::onPreSharedKeyAuthenticationRequired);
  connect(sslSocket, &QSslSocket::sslErrors, this, &SslSocketLogger::onSslErrors);
}

void SslSocketLogger::onPeerVerifyError(const QSslError &error) { qDebug() << error; }

void SslSocketLogger::onPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *) {
  qDebug() << "SslSocketLogger::onPreSharedKeyAuthenticationRequired";
}

void SslSocketLogger::onSslErrors(const QList<QSslError> &errors) {
  for (const QSslError &error : errors) {
    qDebug() << error;
  }
}
