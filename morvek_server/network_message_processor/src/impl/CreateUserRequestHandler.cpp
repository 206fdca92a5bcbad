/*
 * Creates a user account in two steps around a password hash that arrives through a callback. Name
 * and password are checked first, so a bad request is refused without any hashing; otherwise the
 * callback checks again, stores the user and reads it back. Each path hands one response to
 * finalize, either a refusal with a null user or the stored account.
 */
#include "impl/CreateUserRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "MorvekUserNameInputValidator.h"
#include "PasswordHasher.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "impl/NewPasswordValidation.h"
#include "user/create/CreateUserResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

namespace {

Response *refuse(const CreateUserRequest &request, const QString &text) {
  return new CreateUserResponse(request.requestId(), ResponseError(text), User());
}

}  // namespace

void CreateUserRequestHandler::startAndDeleteLater() {
  if (Response *refused = refusal()) {
    finalize(refused);
    return;
  }
  // The callback captures this, so the handler must still exist when the hash arrives; nothing is
  // finalized before then.
  PasswordHasher::hash(m_request.password(), this,
                       [this](const QString &passwordHash) { finalize(create(passwordHash)); });
}

Response *CreateUserRequestHandler::refusal() const {
  const InputValidationResult nameValidation =
      MorvekUserNameInputValidator(m_server->engine()).validate(m_request.userName());
  if (!nameValidation.isValid()) {
    return refuse(m_request, nameValidation.message());
  }
  const InputValidationResult passwordValidation = validateNewPassword(m_request.password());
  if (!passwordValidation.isValid()) {
    return refuse(m_request, passwordValidation.message());
  }
  return nullptr;
}

Response *CreateUserRequestHandler::create(const QString &passwordHash) {
  // The name may have been taken while the hash was made.
  if (Response *refused = refusal()) {
    return refused;
  }
  UserEngine *userEngine = m_server->engine()->userEngine();
  const qint64 userId = userEngine->nextUserId();
  const qint64 now = currentUtcMillis();
  // An empty hash skips the insert, so no account is stored without a password; the lookup below
  // then finds nothing and the request is refused.
  if (!passwordHash.isEmpty()) {
    userEngine->createUser(User(userId, m_request.userName(), passwordHash, UserStatus::Active,
                                false, m_request.userProperties(), now, now));
  }
  // Whether the insert worked is judged only by whether the id can now be looked up.
  const User stored = userEngine->userByUserId(userId);
  if (stored.isNull()) {
    return refuse(m_request, QStringLiteral("Cannot create user"));
  }
  UserSet created({stored});
  created.clearPasswordHashes();
  return new CreateUserResponse(m_request.requestId(), ResponseError(), created.at(0));
}

}  // namespace network_message_processor_impl
