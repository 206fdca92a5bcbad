/*
 * Passes the presence status from a request to the presence status manager under the user id of
 * the requesting session. The answer carries an empty error whether or not a session was found.
 */
#include "impl/SetPresenceStatusRequestHandler.h"

#include "MorvekServer.h"
#include "PresenceStatusManager.h"
#include "UserSession.h"
#include "presence_status/SetPresenceStatusResponse.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPresenceStatusRequest;
using client_server_protocol::SetPresenceStatusResponse;

namespace network_message_processor_impl {

SetPresenceStatusRequestHandler::SetPresenceStatusRequestHandler(
    const SetPresenceStatusRequest &request)
    : m_request(request) {}

Response *SetPresenceStatusRequestHandler::handle() {
  // The session serves only to give the user id; the status is not set on the session, unlike the
  // idle flag.
  if (UserSession *session = userSession()) {
    m_server->presenceStatusManager()->setPresenceStatus(session->userId(),
                                                         m_request.presenceStatus());
  }
  return new SetPresenceStatusResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
