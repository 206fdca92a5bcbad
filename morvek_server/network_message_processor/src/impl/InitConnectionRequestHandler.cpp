/*
 * Binds the requesting connection to an existing user session. The session is looked up by the id
 * in the request; if it is found, its id is stored on the connection and the answer is Success.
 */
#include "impl/InitConnectionRequestHandler.h"

#include "MorvekServer.h"
#include "TcpConnection.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "handshake_login_logout/InitConnectionResponse.h"

using client_server_protocol::InitConnectionRequest;
using client_server_protocol::InitConnectionResponse;
using client_server_protocol::Response;

namespace network_message_processor_impl {

InitConnectionRequestHandler::InitConnectionRequestHandler(const InitConnectionRequest &request)
    : m_request(request) {}

Response *InitConnectionRequestHandler::handle() {
  const QByteArray &userSessionId = m_request.userSessionId();
  // An empty id is never looked up; it gets the same answer as an unknown one.
  UserSession *session =
      userSessionId.isEmpty()
          ? nullptr
          : m_server->userSessionPool()->userSessionByUserSessionId(userSessionId);
  if (session == nullptr) {
    return new InitConnectionResponse(m_request.requestId(),
                                      InitConnectionResponse::Status::NoSuchUserSessionError);
  }
  // The connection may be gone by now; the answer is then still Success, but nothing is bound.
  if (TcpConnection *connection = tcpConnection()) {
    connection->setUserSessionId(session->userSessionId());
  }
  return new InitConnectionResponse(m_request.requestId(),
                                    InitConnectionResponse::Status::Success);
}

}  // namespace network_message_processor_impl
