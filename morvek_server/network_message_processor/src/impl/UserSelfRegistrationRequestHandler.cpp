/*
 * Registers a new account in two stages around an asynchronous password hash. The request is
 * checked first, so a refused one costs no hash; then the hash is made, and its callback checks
 * again and creates the user. Both stages share refusal(), and each path ends in finalize with one
 * response.
 */
#include "impl/UserSelfRegistrationRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "MorvekUserNameInputValidator.h"
#include "PasswordHasher.h"
#include "ServerPropertyEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "impl/EmailAddressVerificationDataPool.h"
#include "impl/NewPasswordValidation.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"

namespace network_message_processor_impl {

UserSelfRegistrationRequestHandler::UserSelfRegistrationRequestHandler(
    const client_server_protocol::UserSelfRegistrationRequest &request)
    : m_request(request) {}

using client_server_protocol::Response;
using client_server_protocol::UserSelfRegistrationError;

namespace {

Response *answer(const client_server_protocol::UserSelfRegistrationRequest &request,
                 UserSelfRegistrationError error) {
  return new client_server_protocol::UserSelfRegistrationResponse(request.requestId(), error);
}

}  // namespace

void UserSelfRegistrationRequestHandler::startAndDeleteLater() {
  // Filled by the first check but not passed on; create() gathers the properties afresh.
  UserProperties properties;
  if (Response *refused = refusal(&properties)) {
    finalize(refused);
    return;
  }
  PasswordHasher::hash(m_request.password(), this,
                       [this](const QString &passwordHash) { finalize(create(passwordHash)); });
}

// The first failing check decides the error: with registration off and a bad user name, the answer
// is UserSelfRegistrationDisabled.
Response *UserSelfRegistrationRequestHandler::refusal(UserProperties *properties) const {
  Engine *engine = m_server->engine();
  const UserSelfRegistrationOptions options =
      engine->serverPropertyEngine()->userSelfRegistrationOptions();
  if (!options.isUserSelfRegistrationEnabled()) {
    return answer(m_request, UserSelfRegistrationError::UserSelfRegistrationDisabled);
  }
  if (!MorvekUserNameInputValidator(engine).validate(m_request.userName()).isValid()) {
    return answer(m_request, UserSelfRegistrationError::InvalidUserName);
  }
  if (!validateNewPassword(m_request.password()).isValid()) {
    return answer(m_request, UserSelfRegistrationError::InvalidPassword);
  }
  if (options.isEmailVerificationRequired()) {
    EmailAddressVerificationDataPool *pool = EmailAddressVerificationDataPool::instance(m_server);
    if (!pool->matches(m_request.userName(), m_request.emailAddress(),
                       m_request.verificationCode())) {
      return answer(m_request, UserSelfRegistrationError::EmailAddressVerificationFailed);
    }
    // The address stored is the one held in the pool for this user name. When verification isn't
    // required, the address in the request is not stored at all.
    properties->setEmailAddress(
        pool->verificationDataByUserName(m_request.userName()).m_emailAddress);
  }
  return nullptr;
}

Response *UserSelfRegistrationRequestHandler::create(const QString &passwordHash) {
  // The settings, the name or the verification may have changed while the hash was made.
  UserProperties properties;
  if (Response *refused = refusal(&properties)) {
    return refused;
  }
  UserEngine *users = m_server->engine()->userEngine();
  const qint64 userId = users->nextUserId();
  const qint64 now = currentUtcMillis();
  // An empty hash creates no user, so the look-up below finds none and the answer is
  // CannotCreateUserInDatabase.
  if (!passwordHash.isEmpty()) {
    users->createUser(User(userId, m_request.userName(), passwordHash, UserStatus::Active, false,
                           properties, now, now));
  }
  // Success is judged by reading the new id back, so a user that didn't reach the engine is
  // reported as an error.
  return answer(m_request, users->userByUserId(userId).isNull()
                               ? UserSelfRegistrationError::CannotCreateUserInDatabase
                               : UserSelfRegistrationError::NoError);
}

}  // namespace network_message_processor_impl
