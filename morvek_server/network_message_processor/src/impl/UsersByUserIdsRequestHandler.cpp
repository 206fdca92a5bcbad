/*
 * Looks up the requested users and redacts the local set before it goes into the response, so the
 * stored users keep their hashes and details.
 */
#include "impl/UsersByUserIdsRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/UserRedaction.h"
#include "user/UsersByUserIdsResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *UsersByUserIdsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  UserSet users = engine->userEngine()->usersByUserIds(m_request.userIds());
  redactForRequester(&users, m_userId, engine);
  return new UsersByUserIdsResponse(m_request.requestId(), users);
}

}  // namespace network_message_processor_impl
