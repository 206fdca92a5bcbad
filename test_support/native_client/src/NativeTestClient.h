#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSslSocket>
#include <QString>
#include <functional>

#include "ClientType.h"
#include "EventLoopWait.h"
#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/LoginResponse.h"
#include "handshake_login_logout/LogoutResponse.h"

namespace test_support {

// A native client of the shared port: TLS without peer verification, framed records, messages.
// Received frames are kept as their payloads; the event loop must run for anything to move.
class NativeTestClient : public QObject {
  Q_OBJECT

 public:
  explicit NativeTestClient(QObject *parent = nullptr);
  ~NativeTestClient() override;

  // Connects to 127.0.0.1 and waits for the TLS handshake; false when it does not finish.
  bool connectToServer(quint16 port);

  // A new id for each request of this client, so that a response is found by its id; above
  // the small ids that tests give their own requests.
  qint32 nextRequestId() { return ++m_lastRequestId; }
  // Sends the request and waits for a response that carries its id and arrives after the send;
  // null when none comes in time. Everything received stays in receivedPayloads.
  QSharedPointer<client_server_protocol::Response> sendAndWaitForResponse(
      const client_server_protocol::Request &request, int limitMillis = 20000);

  // The conversation of a native client; each gives null when no response of its class comes.
  // The handshake names every message type (the compression mark included) as understood.
  QSharedPointer<client_server_protocol::HandshakeResponse> handshake(
      qint32 clientProtocolVersion = 21);
  // Keeps the session id of a successful login.
  QSharedPointer<client_server_protocol::LoginResponse> logIn(
      const QString &userName, const QString &password,
      ClientType clientType = ClientType::Windows, const QString &clientDeviceToken = QString());
  QSharedPointer<client_server_protocol::LogoutResponse> logOut();
  // Of the last successful login; empty before.
  const QByteArray &userSessionId() const { return m_userSessionId; }

  // Leaves everything the server sends unread, so that its buffers fill.
  void stopReading();

  void send(const client_server_protocol::NetworkMessage &message,
            bool isCompressionAllowed = false);
  // Bytes as they are, framed or not.
  void sendRaw(const QByteArray &bytes);

  const QList<QByteArray> &receivedPayloads() const { return m_receivedPayloads; }
  // The messages of the received payloads, null where a payload is no message.
  QList<QSharedPointer<client_server_protocol::NetworkMessage>> receivedMessages() const;

  bool waitForPayloads(qsizetype count, int limitMillis = 20000);
  bool waitForDisconnected(int limitMillis = 20000);
  bool isConnected() const;
  QSslSocket *socket() const { return m_socket; }

 private:
  void onReadyRead();

  QSslSocket *m_socket;
  QByteArray m_inBuffer;
  QList<QByteArray> m_receivedPayloads;
  bool m_disconnected = false;
  qint32 m_lastRequestId = 1000;
  QByteArray m_userSessionId;
};

}  // namespace test_support
