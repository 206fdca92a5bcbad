/*
 * Sets or clears the administrator flag of the user named in the request, by way of a UserRewrite
 * that is stored through the engine. An unknown user is answered with an error.
 */
#include "impl/SetUserAdminRoleRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"
#include "user/update/SetUserAdminRoleResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetUserAdminRoleRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const User user = engine->userEngine()->userByUserId(m_request.userId());
  if (user.isNull()) {
    return new SetUserAdminRoleResponse(m_request.requestId(),
                                        ResponseError(userNotFoundText(m_request.userId())));
  }
  UserRewrite rewrite(user);
  // Assigns the requested value rather than toggling, so repeating a request leaves the same role.
  rewrite.m_isAdmin = m_request.isAdmin();
  rewrite.store(engine);
  return new SetUserAdminRoleResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
