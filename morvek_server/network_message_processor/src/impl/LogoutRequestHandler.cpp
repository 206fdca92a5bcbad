/*
 * Answers a logout with an error-free response, whether or not the requester still has a session.
 */
#include "impl/LogoutRequestHandler.h"

#include "UserSession.h"
#include "handshake_login_logout/LogoutResponse.h"

using client_server_protocol::LogoutRequest;
using client_server_protocol::LogoutResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

LogoutRequestHandler::LogoutRequestHandler(const LogoutRequest &request) : m_request(request) {}

Response *LogoutRequestHandler::handle() {
  // Without a session there is nothing to end, and the requester still gets its answer.
  if (UserSession *session = userSession()) {
    session->deleteLater();
  }
  return new LogoutResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
