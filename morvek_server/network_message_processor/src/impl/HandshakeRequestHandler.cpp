/*
 * Answers a client's handshake. The version the client sends is first stored on its connection,
 * then compared with the one version the server speaks. Match or not, the answer carries the
 * accepted range, the server id and the message types; a mismatch adds an error to it.
 */
#include "impl/HandshakeRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "core/NetworkMessageType.h"
#include "handshake_login_logout/HandshakeResponse.h"

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

HandshakeRequestHandler::HandshakeRequestHandler(const HandshakeRequest &request)
    : m_request(request) {}

Response *HandshakeRequestHandler::handle() {
  const qint32 clientProtocolVersion = m_request.clientProtocolVersion();
  // Recorded whatever it is: the connection lists address clients by it.
  if (TcpConnection *connection = tcpConnection()) {
    connection->setClientProtocolVersion(clientProtocolVersion);
  }
  ResponseError error;
  // A mismatch only fills the error. For a client on version 20 the text ends with "from 21 to
  // 21", because both ends of the range are the same constant. On a match the error stays
  // default-constructed.
  if (clientProtocolVersion != kServerProtocolVersion) {
    error = ResponseError(
        QStringLiteral("Unsupported protocol version provided by client: ") +
        QString::number(clientProtocolVersion) +
        QStringLiteral("; while server expects protocol version from ") +
        QString::number(kServerProtocolVersion) + QStringLiteral(" to ") +
        QString::number(kServerProtocolVersion));
  }
  return new HandshakeResponse(m_request.requestId(), error, kServerProtocolVersion,
                               kServerProtocolVersion, HostPort(),
                               m_server->engine()->serverPropertyEngine()->serverId(),
                               NetworkMessageType::allValues());
}

}  // namespace network_message_processor_impl
