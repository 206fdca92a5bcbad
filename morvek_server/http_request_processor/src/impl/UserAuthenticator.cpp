#include "impl/UserAuthenticator.h"

#include <QCryptographicHash>

#include "ByteArrayUtil.h"
#include "Engine.h"
#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "WebApiAccessTokens.h"
#include "impl/AuthorizationCredentials.h"
#include "impl/MorvekUserSessionIdCookie.h"

namespace http_request_processor_impl {
namespace {

UserAuthenticationResult unauthorized(const QString &text) {
  return UserAuthenticationResult::failure(UserAuthenticationResult::Unauthorized, text);
}

UserAuthenticationResult badRequest(const QString &text) {
  return UserAuthenticationResult::failure(UserAuthenticationResult::BadRequest, text);
}

QString notActiveText(const QString &userName) {
  return QStringLiteral("User status must be active for user ") + userName;
}

}  // namespace

UserAuthenticator::UserAuthenticator(MorvekServer *server, QObject *parent)
    : QObject(parent), m_server(server) {}

UserAuthenticationResult UserAuthenticator::authenticate(const HttpRequest &request) const {
  const QString authorization =
      findHttpHeaderValue(request.headers(), QStringLiteral("Authorization"));
  if (!authorization.isEmpty()) {
    const std::optional<AuthorizationHeader> header = parseAuthorizationHeader(authorization);
    if (!header) {
      return badRequest(QStringLiteral("Malformed the Authorization HTTP-header value"));
    }
    if (header->scheme.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0) {
      return authenticateBearer(header->credential);
    }
    if (header->scheme.compare(QLatin1String("Basic"), Qt::CaseInsensitive) == 0) {
      return authenticateBasic(header->credential);
    }
    return badRequest(QStringLiteral("Unsupported Authorization scheme: ") + header->scheme);
  }
  const QByteArray userSessionId = MorvekUserSessionIdCookie::getFrom(request).userSessionId();
  if (!userSessionId.isEmpty()) {
    UserAuthenticationResult result =
        authenticateBearer(QString::fromLatin1(userSessionId.toHex()));
    result.setByCookie();
    return result;
  }
  return badRequest(
      QStringLiteral("The Authorization HTTP-header or MorvekUserSessionId cookie expected"));
}

UserAuthenticationResult UserAuthenticator::authenticateBearer(const QString &credential) const {
  QByteArray bearer;
  if (!ByteArrayUtil::fromHex(credential.toLatin1(), &bearer)) {
    return badRequest(QStringLiteral("The Bearer must be in hex format"));
  }
  Engine *engine = m_server->engine();
  qint64 userId = -1;
  QByteArray userSessionId;
  if (UserSession *session = m_server->userSessionPool()->userSessionByUserSessionId(bearer)) {
    session->userSessionExpirer()->restartExpireTimer();
    userId = session->userId();
    userSessionId = session->userSessionId();
  }
  if (userId == -1) {
    userSessionId.clear();
    userId = engine->serverPropertyEngine()->webApiAccessTokens().userIdByToken(
        QCryptographicHash::hash(bearer, QCryptographicHash::Sha1));
    if (userId == -1) {
      return unauthorized(QStringLiteral("Wrong Bearer, please renew Web API Access Token"));
    }
  }
  const User user = engine->userEngine()->userByUserId(userId);
  if (user.isNull()) {
    return unauthorized(userNotFoundText(userId));
  }
  if (user.status() != UserStatus::Active) {
    return unauthorized(notActiveText(user.userName()));
  }
  return UserAuthenticationResult::success(user, userSessionId);
}

UserAuthenticationResult UserAuthenticator::authenticateBasic(const QString &credential) const {
  const std::optional<BasicCredentials> credentials = decodeBasicCredentials(credential);
  if (!credentials) {
    return unauthorized(QStringLiteral("Invalid authentication parameters"));
  }
  const User user = m_server->engine()->userEngine()->userByUserName(credentials->userName);
  if (user.isNull()) {
    return unauthorized(QStringLiteral("No such user \"%1\"").arg(credentials->userName));
  }
  if (!User::verifyPassword(credentials->password, user.passwordHash())) {
    return unauthorized(QStringLiteral("Invalid password"));
  }
  if (user.status() != UserStatus::Active) {
    return unauthorized(notActiveText(QLatin1Char('"') + user.userName() + QLatin1Char('"')));
  }
  return UserAuthenticationResult::success(user, QByteArray());
}

}  // namespace http_request_processor_impl
