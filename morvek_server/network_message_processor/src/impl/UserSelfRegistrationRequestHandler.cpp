#include "impl/UserSelfRegistrationRequestHandler.h"

#include "Engine.h"
#include "MorvekServer.h"
#include "MorvekUserNameInputValidator.h"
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

client_server_protocol::Response *UserSelfRegistrationRequestHandler::handle() {
  using client_server_protocol::UserSelfRegistrationError;
  const auto answer = [this](UserSelfRegistrationError error) {
    return new client_server_protocol::UserSelfRegistrationResponse(m_request.requestId(), error);
  };
  Engine *engine = m_server->engine();
  const UserSelfRegistrationOptions options =
      engine->serverPropertyEngine()->userSelfRegistrationOptions();
  if (!options.isUserSelfRegistrationEnabled()) {
    return answer(UserSelfRegistrationError::UserSelfRegistrationDisabled);
  }
  if (!MorvekUserNameInputValidator(engine).validate(m_request.userName()).isValid()) {
    return answer(UserSelfRegistrationError::InvalidUserName);
  }
  if (!validateNewPassword(m_request.password()).isValid()) {
    return answer(UserSelfRegistrationError::InvalidPassword);
  }
  UserProperties properties;
  if (options.isEmailVerificationRequired()) {
    EmailAddressVerificationDataPool *pool = EmailAddressVerificationDataPool::instance(m_server);
    if (!pool->matches(m_request.userName(), m_request.emailAddress(),
                       m_request.verificationCode())) {
      return answer(UserSelfRegistrationError::EmailAddressVerificationFailed);
    }
    properties.setEmailAddress(
        pool->verificationDataByUserName(m_request.userName()).m_emailAddress);
  }
  UserEngine *users = engine->userEngine();
  const qint64 userId = users->nextUserId();
  const qint64 now = currentUtcMillis();
  users->createUser(User(userId, m_request.userName(),
                         User::passwordHashFromPassword(m_request.password()), UserStatus::Active,
                         false, properties, now, now));
  return answer(users->userByUserId(userId).isNull()
                    ? UserSelfRegistrationError::CannotCreateUserInDatabase
                    : UserSelfRegistrationError::NoError);
}

}  // namespace network_message_processor_impl
