/*
 * Searches all users for the request's phrase, keeps at most 10 matches and answers with them once
 * they are redacted for the requester.
 */
#include "impl/SearchUserRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/UserRedaction.h"
#include "user/search/SearchUserResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SearchUserRequestHandler::handle() {
  Engine *engine = m_server->engine();
  UserSet users = engine->userEngine()->allUsers().searchUsers(m_request.searchPhrase(), 10);
  // Redaction works on the set in place, so it must precede users.users() below.
  redactForRequester(&users, m_userId, engine);
  return new SearchUserResponse(m_request.requestId(), users.users());
}

}  // namespace network_message_processor_impl
