#pragma once

#include <QAbstractSocket>
#include <QAuthenticator>
#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QSslPreSharedKeyAuthenticator>
#include <QSslSocket>

#include "HostPort.h"

namespace morvek_server_control_executor_impl {

// One TLS connection to the control server, carrying DataFrame records. After any loss (an
// error, a disconnect, a failed write) it connects again after 1 to 5 delay units, one pending
// attempt at a time, for as long as it lives. Nothing is queued while disconnected.
class ClientConnection : public QObject {
  Q_OBJECT

 public:
  ClientConnection(const HostPort &serverHostPort, const QSslCertificate &pinnedServerCertificate,
                   int reconnectDelayUnitMillis, QObject *parent = nullptr);

 signals:
  void connectedToServer();
  void disconnectedFromServer();
  // One frame's payload.
  void incomingMessage(const QByteArray &payload);

 public slots:
  void start();
  // Drops the socket without reconnecting.
  void stop();
  // Frames the payload and writes it; dropped, with a Critical line, unless connected.
  void sendToServer(const QByteArray &payload);

 protected:
  // A new socket, a child of this connection; tests replace it.
  virtual QSslSocket *newSocket();

 private slots:
  void onSocketEncrypted() {}
  void onSocketEncryptedBytesWritten(qint64) {}
  void onSocketModeChanged(QSslSocket::SslMode) {}
  void onSocketPeerVerifyError(const QSslError &) {}
  void onSocketPreSharedKeyAuthenticationRequired(QSslPreSharedKeyAuthenticator *) {}
  void onSocketSslErrors(const QList<QSslError> &errors);
  void onSocketConnected();
  void onSocketDisconnected();
  void onSocketError(QAbstractSocket::SocketError error);
  void onSocketHostFound();
  void onSocketProxyAuthenticationRequired(const QNetworkProxy &proxy,
                                           QAuthenticator *authenticator);
  void onSocketStateChanged(QAbstractSocket::SocketState state);
  void onSocketReadyRead();
  void renewSocket();
  void flushOutBuffer();

 private:
  void dropSocket();
  void reconnectToServerWithDelay();

  HostPort m_serverHostPort;
  QSslCertificate m_pinnedServerCertificate;
  int m_reconnectDelayUnitMillis;
  QSslSocket *m_socket = nullptr;
  QByteArray m_inBuffer;
  QByteArray m_outBuffer;
  bool m_isReconnectScheduled = false;
  bool m_isFlushScheduled = false;
};

}  // namespace morvek_server_control_executor_impl
