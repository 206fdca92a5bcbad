/*
 * Changes a user's password in asynchronous steps. The requester's right is settled first, by role
 * or by checking the current password; then the new password is hashed and the hash stored. The
 * hash that the right was settled against travels through every step, and the user is looked up
 * again before hashing and before storing, so a change made in between is noticed. Each path ends
 * in one finalize call.
 */
#include "impl/SetUserPasswordRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "PasswordHasher.h"
#include "PasswordVerifier.h"
#include "UserEngine.h"
#include "impl/NewPasswordValidation.h"
#include "impl/UserRewrite.h"
#include "user/update/SetUserPasswordResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

void SetUserPasswordRequestHandler::startAndDeleteLater() {
  UserEngine *userEngine = m_server->engine()->userEngine();
  const qint64 userId = m_request.userId();
  const User user = userEngine->userByUserId(userId);
  if (user.isNull()) {
    finalize(answer(ResponseError(userNotFoundText(userId))));
    return;
  }
  const User requester = userEngine->userByUserId(m_userId);
  if (requester.isNull()) {
    finalize(answer(ResponseError(userNotFoundText(m_userId))));
    return;
  }
  // An administrator skips the password check. The present hash is still passed on, so a change to
  // it during hashing is caught in the same way.
  if (requester.isAdmin()) {
    setPassword(user.passwordHash());
    return;
  }
  const QString verifiedHash = user.passwordHash();
  // The callback captures the hash by value because it may run after this method has returned and
  // its locals are gone.
  PasswordVerifier::verify(m_request.currentPassword(), verifiedHash, this,
                           [this, verifiedHash](bool isMatch) {
                             if (isMatch) {
                               setPassword(verifiedHash);
                             } else {
                               finalize(wrongCurrentPassword());
                             }
                           });
}

void SetUserPasswordRequestHandler::setPassword(const QString &verifiedHash) {
  // Refusing here spares the cost of hashing a password that could not be stored.
  if (Response *refused = refusal(verifiedHash)) {
    finalize(refused);
    return;
  }
  PasswordHasher::hash(m_request.newPassword(), this,
                       [this, verifiedHash](const QString &newHash) {
                         finalize(store(verifiedHash, newHash));
                       });
}

// Looks the user up afresh on each call. If the check ran against hash A and another request has
// stored B since, A no longer matches and the request is refused as a wrong current password.
Response *SetUserPasswordRequestHandler::refusal(const QString &verifiedHash) const {
  const User user = m_server->engine()->userEngine()->userByUserId(m_request.userId());
  if (user.isNull()) {
    return answer(ResponseError(userNotFoundText(m_request.userId())));
  }
  // The current password was checked against the hash that held then.
  if (user.passwordHash() != verifiedHash) {
    return wrongCurrentPassword();
  }
  const InputValidationResult validation = validateNewPassword(m_request.newPassword());
  if (!validation.isValid()) {
    return answer(ResponseError(validation.message()));
  }
  return nullptr;
}

Response *SetUserPasswordRequestHandler::store(const QString &verifiedHash,
                                               const QString &newHash) {
  // The user may have gone or changed while the new hash was made.
  if (Response *refused = refusal(verifiedHash)) {
    return refused;
  }
  // An empty hash counts as failed hashing; the old one stays in place.
  if (newHash.isEmpty()) {
    return answer(ResponseError(QStringLiteral("Cannot set password")));
  }
  Engine *engine = m_server->engine();
  // Read again so that the rewrite starts from the latest user; refusal has just confirmed that it
  // exists.
  UserRewrite rewrite(engine->userEngine()->userByUserId(m_request.userId()));
  rewrite.m_passwordHash = newHash;
  // The new password meets a pending demand to change it, so the flag is cleared in the same
  // store.
  rewrite.m_properties.m_isUserForcedToChangeItsPassword = false;
  rewrite.store(engine);
  return answer(ResponseError());
}

Response *SetUserPasswordRequestHandler::wrongCurrentPassword() const {
  return answer(ResponseError(
      QStringLiteral("Provided current password and real current password do not match.")));
}

Response *SetUserPasswordRequestHandler::answer(const ResponseError &error) const {
  return new SetUserPasswordResponse(m_request.requestId(), error, m_request.userId());
}

}  // namespace network_message_processor_impl
