#pragma once

#include <QList>
#include <QObject>
#include <QSslError>

class QSslPreSharedKeyAuthenticator;

// Logs (Debug) the TLS troubles of the socket it is the child of: peer verification errors,
// pre-shared key requests (left unanswered, so such a handshake gets no key) and error lists.
// Its handlers run on the socket's thread.
class SslSocketLogger : public QObject {
 public:
  // `socket` must be a QSslSocket; it becomes the parent.
  explicit SslSocketLogger(QObject *socket);

  void onPeerVerifyError(const QSslError &error);
  void onPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *authenticator);
  void onSslErrors(const QList<QSslError> &errors);
};
