/*
 * Renames a user in three steps: look-up, validation of the new name, then a rewrite stored
 * through the engine. The first step that fails ends the request with its own error, and the
 * stored name stays as it was.
 */
#include "impl/SetUserNameRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "MorvekUserNameInputValidator.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"
#include "user/update/SetUserNameResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetUserNameRequestHandler::handle() {
  Engine *engine = m_server->engine();
  // Put into each answer, failures included, so the client can tell which user it concerns.
  const qint64 userId = m_request.userId();
  const User user = engine->userEngine()->userByUserId(userId);
  if (user.isNull()) {
    return new SetUserNameResponse(m_request.requestId(), ResponseError(userNotFoundText(userId)),
                                   userId);
  }
  // Has to come before the rewrite, which takes the name exactly as sent.
  const InputValidationResult validation =
      MorvekUserNameInputValidator(engine).validate(m_request.userName());
  if (!validation.isValid()) {
    return new SetUserNameResponse(m_request.requestId(), ResponseError(validation.message()),
                                   userId);
  }
  UserRewrite rewrite(user);
  rewrite.m_userName = m_request.userName();
  rewrite.store(engine);
  return new SetUserNameResponse(m_request.requestId(), ResponseError(), userId);
}

}  // namespace network_message_processor_impl
