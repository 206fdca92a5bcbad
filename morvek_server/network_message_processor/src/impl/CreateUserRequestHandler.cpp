#include "impl/CreateUserRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "MorvekUserNameInputValidator.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "impl/NewPasswordValidation.h"
#include "user/create/CreateUserResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *CreateUserRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const auto refuse = [&](const QString &text) {
    return new CreateUserResponse(m_request.requestId(), ResponseError(text), User());
  };
  const InputValidationResult nameValidation =
      MorvekUserNameInputValidator(engine).validate(m_request.userName());
  if (!nameValidation.isValid()) {
    return refuse(nameValidation.message());
  }
  const InputValidationResult passwordValidation = validateNewPassword(m_request.password());
  if (!passwordValidation.isValid()) {
    return refuse(passwordValidation.message());
  }
  UserEngine *userEngine = engine->userEngine();
  const qint64 userId = userEngine->nextUserId();
  const qint64 now = currentUtcMillis();
  userEngine->createUser(User(userId, m_request.userName(),
                              User::passwordHashFromPassword(m_request.password()),
                              UserStatus::Active, false, m_request.userProperties(), now, now));
  const User stored = userEngine->userByUserId(userId);
  if (stored.isNull()) {
    return refuse(QStringLiteral("Cannot create user"));
  }
  UserSet created({stored});
  created.clearPasswordHashes();
  return new CreateUserResponse(m_request.requestId(), ResponseError(), created.at(0));
}

}  // namespace network_message_processor_impl
