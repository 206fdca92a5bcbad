/*
 * Turns the credentials of a web API request into a UserAuthenticationResult that is handed to a
 * callback. A non-empty Authorization header decides alone: its scheme picks the bearer or the
 * password path, and a bad header is refused without a look at the cookie. Without the header, the
 * cookie's session id takes the bearer path. Bearer credentials are resolved on the spot, while
 * passwords go through the login throttle, whose callback reads the account again before it
 * answers.
 */
#include "impl/UserAuthenticator.h"

#include <QCryptographicHash>
#include <QTcpSocket>

#include "ByteArrayUtil.h"
#include "Engine.h"
#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "LoginThrottle.h"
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

// The name goes in as passed: the password path adds quotes around it, the bearer path gives it
// bare.
QString notActiveText(const QString &userName) {
  return QStringLiteral("User status must be active for user ") + userName;
}

}  // namespace

UserAuthenticator::UserAuthenticator(MorvekServer *server, QObject *parent)
    : QObject(parent), m_server(server) {}

void UserAuthenticator::authenticate(const HttpRequest &request, QObject *context,
                                     Done done) const {
  const QString authorization =
      findHttpHeaderValue(request.headers(), QStringLiteral("Authorization"));
  if (!authorization.isEmpty()) {
    const std::optional<AuthorizationHeader> header = parseAuthorizationHeader(authorization);
    if (!header) {
      done(badRequest(QStringLiteral("Malformed the Authorization HTTP-header value")));
      return;
    }
    // Scheme names are compared without regard to case, so "bearer" takes this branch too.
    if (header->scheme.compare(QLatin1String("Bearer"), Qt::CaseInsensitive) == 0) {
      done(authenticateBearer(header->credential));
      return;
    }
    if (header->scheme.compare(QLatin1String("Basic"), Qt::CaseInsensitive) == 0) {
      // `done` is moved away here, so nothing after this call may use it.
      authenticateBasic(header->credential, request, context, std::move(done));
      return;
    }
    done(badRequest(QStringLiteral("Unsupported Authorization scheme: ") + header->scheme));
    return;
  }
  const QByteArray userSessionId = MorvekUserSessionIdCookie::getFrom(request).userSessionId();
  if (!userSessionId.isEmpty()) {
    // The bytes become hex again because authenticateBearer() takes text. A cookie that could not
    // be parsed gave an empty id and falls through to the bad request below.
    UserAuthenticationResult result =
        authenticateBearer(QString::fromLatin1(userSessionId.toHex()));
    // Set on refusals as well, and before done() sees the result.
    result.setByCookie();
    done(result);
    return;
  }
  done(badRequest(
      QStringLiteral("The Authorization HTTP-header or MorvekUserSessionId cookie expected")));
}

// Tries the live sessions first and the access tokens only when no session gives a user.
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
  // The id is cleared so that a result found through a token carries no session id.
  if (userId == -1) {
    userSessionId.clear();
    // The lookup key is the SHA-1 digest of the decoded bytes, not the hex text.
    userId = engine->serverPropertyEngine()->webApiAccessTokens().userIdByToken(
        QCryptographicHash::hash(bearer, QCryptographicHash::Sha1));
    if (userId == -1) {
      return unauthorized(QStringLiteral("Wrong Bearer, please renew Web API Access Token"));
    }
  }
  // A session or token yields only a user id; the account behind it may be gone or no longer
  // active, so both are checked on each request.
  const User user = engine->userEngine()->userByUserId(userId);
  if (user.isNull()) {
    return unauthorized(userNotFoundText(userId));
  }
  if (user.status() != UserStatus::Active) {
    return unauthorized(notActiveText(user.userName()));
  }
  return UserAuthenticationResult::success(user, userSessionId);
}

void UserAuthenticator::authenticateBasic(const QString &credential, const HttpRequest &request,
                                          QObject *context, Done done) const {
  const std::optional<BasicCredentials> credentials = decodeBasicCredentials(credential);
  if (!credentials) {
    done(unauthorized(QStringLiteral("Invalid authentication parameters")));
    return;
  }
  const QString userName = credentials->userName;
  const User user = m_server->engine()->userEngine()->userByUserName(userName);
  const QTcpSocket *socket = request.socket();
  // Read now, because the callback does not keep the request. Without a socket the throttle gets a
  // null address.
  const QHostAddress peerAddress = socket != nullptr ? socket->peerAddress() : QHostAddress();
  // A local copy lets the callback capture the server and not this object.
  MorvekServer *server = m_server;
  // An unknown name is checked too, against a dummy hash, so that its answer takes as long.
  server->loginThrottle()->checkPassword(
      peerAddress, userName, user, credentials->password, context,
      [server, userName, user, done = std::move(done)](bool isMatch) {
        // Tested before `isMatch`, which for an unknown name only tells about the dummy hash.
        if (user.isNull()) {
          done(unauthorized(QStringLiteral("No such user \"%1\"").arg(userName)));
          return;
        }
        // The account may have changed while the hash was checked; a changed hash voids the
        // match.
        const User current = server->engine()->userEngine()->userByUserId(user.userId());
        if (current.isNull()) {
          done(unauthorized(QStringLiteral("No such user \"%1\"").arg(userName)));
          return;
        }
        // If the hash was A when the check began and is B now, `isMatch` may be true for A, yet
        // the login is refused.
        if (!isMatch || current.passwordHash() != user.passwordHash()) {
          done(unauthorized(QStringLiteral("Invalid password")));
          return;
        }
        // Judged after the password, so a caller with a wrong password is not told the account's
        // status.
        if (current.status() != UserStatus::Active) {
          done(unauthorized(
              notActiveText(QLatin1Char('"') + current.userName() + QLatin1Char('"'))));
          return;
        }
        // Passes on the account as just read, not the copy captured before the check.
        done(UserAuthenticationResult::success(current, QByteArray()));
      });
}

}  // namespace http_request_processor_impl
