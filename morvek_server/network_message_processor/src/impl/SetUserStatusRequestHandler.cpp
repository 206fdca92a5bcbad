/*
 * Sets the account status of the user named in the request through a UserRewrite stored by the
 * engine. If the user is not found, the answer is an error and nothing is stored.
 */
#include "impl/SetUserStatusRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"
#include "user/update/SetUserStatusResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetUserStatusRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const User user = engine->userEngine()->userByUserId(m_request.userId());
  if (user.isNull()) {
    return new SetUserStatusResponse(m_request.requestId(),
                                     ResponseError(userNotFoundText(m_request.userId())));
  }
  UserRewrite rewrite(user);
  // Taken as sent: the old status is not compared, so any change between statuses passes here.
  rewrite.m_status = m_request.userStatus();
  rewrite.store(engine);
  return new SetUserStatusResponse(m_request.requestId(), ResponseError());
}

}  // namespace network_message_processor_impl
