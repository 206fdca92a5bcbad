#include "impl/ForceUserToChangeItsPasswordRequestHandler.h"

#include "Engine.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "impl/UserRewrite.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

Response *ForceUserToChangeItsPasswordRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const qint64 userId = m_request.userId();
  if (engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled()) {
    return new ForceUserToChangeItsPasswordResponse(
        m_request.requestId(),
        ResponseError(
            QStringLiteral("User password reset is not available when using Directory Server")),
        userId, QString());
  }
  const User user = engine->userEngine()->userByUserId(userId);
  if (user.isNull()) {
    return new ForceUserToChangeItsPasswordResponse(
        m_request.requestId(), ResponseError(userNotFoundText(userId)), userId, QString());
  }
  const QString temporaryPassword = drawTemporaryPassword();
  UserRewrite rewrite(user);
  rewrite.m_passwordHash = User::passwordHashFromPassword(temporaryPassword);
  rewrite.m_properties.m_isUserForcedToChangeItsPassword = true;
  rewrite.store(engine);
  return new ForceUserToChangeItsPasswordResponse(m_request.requestId(), ResponseError(), userId,
                                                  temporaryPassword);
}

}  // namespace network_message_processor_impl
