/*
 * Replaces a user's password with a drawn temporary one and returns that password in the answer,
 * because only its hash is stored. The request is checked, the password is hashed with the result
 * coming through a callback, and store checks once more before it writes. Every answer names the
 * user id, but only a successful one carries the password.
 */
#include "impl/ForceUserToChangeItsPasswordRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "PasswordHasher.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

void ForceUserToChangeItsPasswordRequestHandler::startAndDeleteLater() {
  if (Response *refused = refusal()) {
    finalize(refused);
    return;
  }
  const QString temporaryPassword = drawTemporaryPassword();
  // The password is captured by value: the local may be gone when the hash arrives, and the answer
  // still needs the readable text.
  PasswordHasher::hash(temporaryPassword, this,
                       [this, temporaryPassword](const QString &passwordHash) {
                         finalize(store(temporaryPassword, passwordHash));
                       });
}

Response *ForceUserToChangeItsPasswordRequestHandler::refusal() const {
  Engine *engine = m_server->engine();
  const qint64 userId = m_request.userId();
  // This test comes first, so with a directory server enabled even an unknown user id gets this
  // refusal.
  if (engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled()) {
    return new ForceUserToChangeItsPasswordResponse(
        m_request.requestId(),
        ResponseError(
            QStringLiteral("User password reset is not available when using Directory Server")),
        userId, QString());
  }
  if (engine->userEngine()->userByUserId(userId).isNull()) {
    return new ForceUserToChangeItsPasswordResponse(
        m_request.requestId(), ResponseError(userNotFoundText(userId)), userId, QString());
  }
  return nullptr;
}

Response *ForceUserToChangeItsPasswordRequestHandler::store(const QString &temporaryPassword,
                                                            const QString &passwordHash) {
  // The settings or the user may have changed while the hash was made.
  if (Response *refused = refusal()) {
    return refused;
  }
  const qint64 userId = m_request.userId();
  // Refusing here leaves the stored password in force; an empty hash is never written.
  if (passwordHash.isEmpty()) {
    return new ForceUserToChangeItsPasswordResponse(
        m_request.requestId(), ResponseError(QStringLiteral("Cannot set password")), userId,
        QString());
  }
  Engine *engine = m_server->engine();
  // The user is read again and not carried over from before the hashing, so the rewrite starts
  // from its current state and changes only the hash and the forced-change flag.
  UserRewrite rewrite(engine->userEngine()->userByUserId(userId));
  rewrite.m_passwordHash = passwordHash;
  rewrite.m_properties.m_isUserForcedToChangeItsPassword = true;
  rewrite.store(engine);
  return new ForceUserToChangeItsPasswordResponse(m_request.requestId(), ResponseError(), userId,
                                                  temporaryPassword);
}

}  // namespace network_message_processor_impl
