/*
 * Builds the session list of the requester by walking the session pool and describing each session
 * found there.
 */
#include "impl/UserSessionInfosRequestHandler.h"

#include "MorvekServer.h"
#include "TcpConnectionLookUps.h"
#include "UserSessionInfoList.h"
#include "UserSessionPool.h"
#include "user_session/UserSessionInfosResponse.h"

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UserSessionInfosRequest;
using client_server_protocol::UserSessionInfosResponse;

namespace network_message_processor_impl {

UserSessionInfosRequestHandler::UserSessionInfosRequestHandler(
    const UserSessionInfosRequest &request)
    : m_request(request) {}

Response *UserSessionInfosRequestHandler::handle() {
  UserSessionInfoList infos;
  // The pool is searched by m_userId, the same id the response carries. Without a session there
  // the list stays empty, and the answer is still sent without an error.
  for (UserSession *session : m_server->userSessionPool()->userSessionsByUserId(m_userId)) {
    infos.append(userSessionInfo(session));
  }
  return new UserSessionInfosResponse(m_request.requestId(), ResponseError(), m_userId, infos);
}

}  // namespace network_message_processor_impl
