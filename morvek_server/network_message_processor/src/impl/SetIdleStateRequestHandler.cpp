/*
 * Copies the idle flag from a request to the session it came from. The answer carries an empty
 * error in either case.
 */
#include "impl/SetIdleStateRequestHandler.h"

#include "UserSession.h"
#include "presence_status/SetIdleStateResponse.h"

using client_server_protocol::Response;
using client_server_protocol::SetIdleStateRequest;
using client_server_protocol::SetIdleStateResponse;

namespace network_message_processor_impl {

SetIdleStateRequestHandler::SetIdleStateRequestHandler(const SetIdleStateRequest &request)
    : m_request(request) {}

Response *SetIdleStateRequestHandler::handle() {
  // Without a session there is nothing to mark, and the request is still answered.
  if (UserSession *session = userSession()) {
    session->setIdleState(m_request.isIdleState());
  }
  return new SetIdleStateResponse(m_request.requestId(), client_server_protocol::ResponseError());
}

}  // namespace network_message_processor_impl
