/*
 * Ends one user session, found in the server's session pool by the hash of its id. The handler
 * only schedules the deletion, so the session object still exists while the answer is being built.
 */
#include "impl/DeleteUserSessionRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "Permission.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "user_session/DeleteUserSessionResponse.h"

using client_server_protocol::DeleteUserSessionRequest;
using client_server_protocol::DeleteUserSessionResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

namespace network_message_processor_impl {

DeleteUserSessionRequestHandler::DeleteUserSessionRequestHandler(
    const DeleteUserSessionRequest &request)
    : m_request(request) {}

Response *DeleteUserSessionRequestHandler::handle() {
  const User requester = m_server->engine()->userEngine()->userByUserId(m_userId);
  UserSession *session =
      m_server->userSessionPool()->userSessionByUserSessionIdHash(m_request.userSessionIdHash());
  // A hash that matches no session is answered without an error: the session is gone, which is
  // what the request wanted.
  if (session == nullptr) {
    return new DeleteUserSessionResponse(m_request.requestId(), ResponseError());
  }
  // User 5 may end a session of user 5 without further rights, but one of user 7 only as an
  // administrator. The refusal text is that of a default-constructed Permission.
  if (session->userId() != m_userId && !requester.isAdmin()) {
    return new DeleteUserSessionResponse(m_request.requestId(),
                                         ResponseError(Permission().toString()));
  }
  // Its connections close and the user's other sessions hear of it once the answer is out.
  session->deleteLater();
  return new DeleteUserSessionResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
