/*
 * Speaks to the server over one TLS socket. Outgoing messages are serialized, framed and written;
 * incoming bytes gather in m_inBuffer, and onReadyRead moves each whole frame's payload to
 * m_receivedPayloads. The waits are conditions over that list or over m_disconnected. handshake,
 * logIn and logOut build a request with a fresh id and go through sendAndWaitForResponse, which
 * picks the reply by that id.
 */
#include "NativeTestClient.h"


#include "DataFrame.h"
#include "HostPort.h"
#include "core/NetworkMessageType.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"

namespace test_support {

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using client_server_protocol::LogoutRequest;
using client_server_protocol::LogoutResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;

NativeTestClient::NativeTestClient(QObject *parent) : QObject(parent), m_socket(new QSslSocket(this)) {
  // A certificate that no installed CA vouches for would otherwise fail the TLS handshake.
  m_socket->setPeerVerifyMode(QSslSocket::VerifyNone);
  connect(m_socket, &QSslSocket::readyRead, this, &NativeTestClient::onReadyRead);
  // The flag is not cleared again, so one client object serves one connection.
  connect(m_socket, &QSslSocket::disconnected, this, [this] { m_disconnected = true; });
}

// abort closes at once and drops unsent bytes; the socket itself is freed as a child of this
// object.
NativeTestClient::~NativeTestClient() { m_socket->abort(); }

bool NativeTestClient::connectToServer(quint16 port) {
  m_socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
  // The wait also ends on a disconnect, so isEncrypted is asked again to tell success from that or
  // from a timeout.
  return waitUntil([this] { return m_socket->isEncrypted() || m_disconnected; }) &&
         m_socket->isEncrypted();
}

QSharedPointer<Response> NativeTestClient::sendAndWaitForResponse(const Request &request,
                                                                 int limitMillis) {
  QSharedPointer<Response> found;
  // Taken before the send, so that an earlier response with the same id cannot match: with 3
  // payloads held, the search starts at index 3. The index outlives each check of the condition,
  // so no payload is parsed twice here.
  qsizetype searched = m_receivedPayloads.size();
  send(request);
  waitUntil(
      [&] {
        for (; searched < m_receivedPayloads.size() && found.isNull(); ++searched) {
          QSharedPointer<NetworkMessage> message(
              NetworkMessage::createFromByteArray(m_receivedPayloads.at(searched)));
          // A payload that is no message is skipped, and isResponse must hold before the static
          // cast below.
          if (!message.isNull() && message->isResponse()) {
            QSharedPointer<Response> response = message.staticCast<Response>();
            if (response->requestId() == request.requestId()) {
              found = response;
            }
          }
        }
        // Nothing more can arrive after a disconnect, so the wait ends early and found stays null.
        return !found.isNull() || m_disconnected;
      },
      limitMillis);
  return found;
}

QSharedPointer<HandshakeResponse> NativeTestClient::handshake(qint32 clientProtocolVersion) {
  const HandshakeRequest request(nextRequestId(), clientProtocolVersion,
                                 HostPort(m_socket->peerAddress().toString(), m_socket->peerPort()),
                                 NetworkMessageType::allValues());
  // The cast gives null for a response of another class as well as for none.
  return sendAndWaitForResponse(request).dynamicCast<HandshakeResponse>();
}

QSharedPointer<LoginResponse> NativeTestClient::logIn(const QString &userName,
                                                      const QString &password,
                                                      ClientType clientType,
                                                      const QString &clientDeviceToken) {
  const LoginRequest request(nextRequestId(), userName, password, clientType, clientDeviceToken,
                             false);
  QSharedPointer<LoginResponse> response =
      sendAndWaitForResponse(request).dynamicCast<LoginResponse>();
  // A failed login leaves the id of the last successful one in place.
  if (!response.isNull() && response->status() == LoginResponseStatus::Success) {
    m_userSessionId = response->userSessionId();
  }
  return response;
}

QSharedPointer<LogoutResponse> NativeTestClient::logOut() {
  return sendAndWaitForResponse(LogoutRequest(nextRequestId())).dynamicCast<LogoutResponse>();
}

void NativeTestClient::stopReading() {
  disconnect(m_socket, &QSslSocket::readyRead, this, &NativeTestClient::onReadyRead);
  // Without a limit Qt would go on reading into its own buffer. With it, Qt stops taking bytes
  // from the system once 4096 are held, and the server's writes back up.
  m_socket->setReadBufferSize(4096);
}

void NativeTestClient::send(const NetworkMessage &message, bool isCompressionAllowed) {
  sendRaw(DataFrame(message.toByteArray(isCompressionAllowed)).toByteArray());
}

void NativeTestClient::sendRaw(const QByteArray &bytes) {
  m_socket->write(bytes);
  m_socket->flush();
}

QList<QSharedPointer<NetworkMessage>> NativeTestClient::receivedMessages() const {
  QList<QSharedPointer<NetworkMessage>> messages;
  for (const QByteArray &payload : m_receivedPayloads) {
    // Null entries are kept, so that an index here is the same index in receivedPayloads.
    messages.append(QSharedPointer<NetworkMessage>(NetworkMessage::createFromByteArray(payload)));
  }
  return messages;
}

bool NativeTestClient::waitForPayloads(qsizetype count, int limitMillis) {
  // The count is the total since the client was made: with 2 payloads held, waiting for one more
  // takes a count of 3.
  return waitUntil([this, count] { return m_receivedPayloads.size() >= count; }, limitMillis);
}

bool NativeTestClient::waitForDisconnected(int limitMillis) {
  return waitUntil([this] { return m_disconnected; }, limitMillis);
}

bool NativeTestClient::isConnected() const {
  return !m_disconnected && m_socket->state() == QAbstractSocket::ConnectedState;
}

void NativeTestClient::onReadyRead() {
  m_inBuffer.append(m_socket->readAll());
  // One read can bring several frames or a part of one, so frames are taken until none is whole;
  // the next read appends to what remains.
  for (;;) {
    const DataFrame frame = DataFrame::readFrom(&m_inBuffer, 0x7FFFFFFF);
    if (frame.isNull()) {
      break;
    }
    m_receivedPayloads.append(frame.data());
  }
}

}  // namespace test_support
