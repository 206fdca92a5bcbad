/*
 * Connects three signals of a TLS socket to handlers that write debug lines. As the socket's
 * child, the logger needs no owner of its own and goes when the socket does.
 */
#include "SslSocketLogger.h"

#include <QDebug>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

#include "LogFloodLimit.h"

SslSocketLogger::SslSocketLogger(QObject *socket) : QObject(socket) {
  auto *sslSocket = qobject_cast<QSslSocket *>(socket);
  // With any other object the logger stays a child without connections and logs nothing.
  if (sslSocket == nullptr) {
    return;
  }
  connect(sslSocket, &QSslSocket::peerVerifyError, this, &SslSocketLogger::onPeerVerifyError);
  connect(sslSocket, &QSslSocket::preSharedKeyAuthenticationRequired, this,
          &SslSocketLogger::onPreSharedKeyAuthenticationRequired);
  connect(sslSocket, &QSslSocket::sslErrors, this, &SslSocketLogger::onSslErrors);
}

// Every peer can make these happen as often as it connects.

void SslSocketLogger::onPeerVerifyError(const QSslError &error) {
  // Static, so one limit covers this handler for all sockets of the process; each handler has its
  // own, so a flood of one kind does not use up another's.
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qDebug() << error << admission;
  }
}

void SslSocketLogger::onPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *) {
  static LogFloodLimit s_limit;
  if (const LogFloodLimit::Admission admission = s_limit.admit()) {
    qDebug() << "SslSocketLogger::onPreSharedKeyAuthenticationRequired" << admission;
  }
}

void SslSocketLogger::onSslErrors(const QList<QSslError> &errors) {
  static LogFloodLimit s_limit;
  for (const QSslError &error : errors) {
    // Admission is asked for each error, not each list, so a long list may be logged only in part.
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qDebug() << error << admission;
    }
  }
}
