/*
 * Looks up a user, replaces the personal global permissions in a UserRewrite of it and stores the
 * result. An unknown user id gets a not-found error and nothing is stored.
 */
#include "impl/SetPersonalGlobalPermissionsRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetPersonalGlobalPermissionsRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const User user = engine->userEngine()->userByUserId(m_request.userId());
  if (user.isNull()) {
    return new SetPersonalGlobalPermissionsResponse(
        m_request.requestId(), ResponseError(userNotFoundText(m_request.userId())));
  }
  // The looked-up user is const; the edit is made on the rewrite and reaches the engine through
  // store().
  UserRewrite rewrite(user);
  rewrite.m_properties.m_personalGlobalPermissions = m_request.personalGlobalPermissions();
  rewrite.store(engine);
  return new SetPersonalGlobalPermissionsResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
