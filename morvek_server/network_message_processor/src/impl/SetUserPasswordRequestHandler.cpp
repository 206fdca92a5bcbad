#include "impl/SetUserPasswordRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "UserEngine.h"
#include "impl/NewPasswordValidation.h"
#include "impl/UserRewrite.h"
#include "user/update/SetUserPasswordResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *SetUserPasswordRequestHandler::handle() {
  Engine *engine = m_server->engine();
  UserEngine *userEngine = engine->userEngine();
  const qint64 userId = m_request.userId();
  const auto answer = [&](const ResponseError &error) {
    return new SetUserPasswordResponse(m_request.requestId(), error, userId);
  };
  const User user = userEngine->userByUserId(userId);
  if (user.isNull()) {
    return answer(ResponseError(userNotFoundText(userId)));
  }
  const User requester = userEngine->userByUserId(m_userId);
  if (requester.isNull()) {
    return answer(ResponseError(userNotFoundText(m_userId)));
  }
  if (!requester.isAdmin() &&
      !User::verifyPassword(m_request.currentPassword(), user.passwordHash())) {
    return answer(ResponseError(
        QStringLiteral("Provided current password and real current password do not match.")));
  }
  const InputValidationResult validation = validateNewPassword(m_request.newPassword());
  if (!validation.isValid()) {
    return answer(ResponseError(validation.message()));
  }
  UserRewrite rewrite(user);
  rewrite.m_passwordHash = User::passwordHashFromPassword(m_request.newPassword());
  rewrite.m_properties.m_isUserForcedToChangeItsPassword = false;
  rewrite.store(engine);
  return answer(ResponseError());
}

}  // namespace network_message_processor_impl
