/*
 * Exercises UserAuthenticator by handing it in-memory requests with chosen Authorization and
 * Cookie headers and comparing the error code, text, user and session id that come back. The
 * fixture stores three users and wraps the callback-based call in a blocking authenticate(), so
 * the tests can be tables of headers and expected results. Sessions come from createUserSession()
 * and access tokens from the native renewal handler, so bearer and cookie rows use ids the server
 * really issued. Further tests watch the log and the password check counter, read a written
 * session cookie back, and map error codes to HTTP statuses.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QIODevice>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>

#include "HttpHeaders.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "LogCapture.h"
#include "PasswordVerifier.h"
#include "RequestHandler.h"
#include "UserSessionExpirer.h"
#include "UtcClock.h"
#include "WaitUntil.h"
#include "WebApiTestSupport.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "impl/MorvekUserSessionIdCookie.h"
#include "impl/UserAuthenticator.h"

namespace {

using namespace http_request_processor_impl;
using web_api_test::basicAuthorization;
using web_api_test::FakeHttpRequest;

class UserAuthenticatorTest : public web_api_test::WebApiFixture {
 protected:
  // The base SetUp() has to come first, since the users and the authenticator both need the
  // running server. The tests refer to these users by number: 1 is active, 2 is suspended, and 3
  // has a password that contains colons.
  void SetUp() override {
    WebApiFixture::SetUp();
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
    addUserWithPassword(2, QStringLiteral("carol"), QStringLiteral("carol-secret"),
                        UserStatus::Suspended);
    // Every printable character the password rules allow, ':' included.
    addUserWithPassword(3, QStringLiteral("dave"), QStringLiteral("a:b::c d!~"));
    m_authenticator = std::make_unique<UserAuthenticator>(server(), nullptr);
  }

  // Turns the asynchronous call into a plain return value by waiting until the callback has filled
  // the optional. A timeout is reported with EXPECT, because the ASSERT macros cannot be used in a
  // function that returns a value, and the caller then gets a default-constructed result.
  UserAuthenticationResult authenticate(const QList<HttpNameValuePair> &headers) {
    const FakeHttpRequest request(HttpRequestMethod::Get, QStringLiteral("/api/v1/rooms"),
                                  headers);
    // Basic credentials answer from the login threads.
    std::optional<UserAuthenticationResult> result;
    // Declared after result and therefore destroyed before it, so the object the callback is tied
    // to does not outlive the variable that the callback writes.
    QObject context;
    m_authenticator->authenticate(request, &context,
                                  [&result](const UserAuthenticationResult &r) { result = r; });
    EXPECT_TRUE(test_support::waitUntil([&result] { return result.has_value(); }));
    return result.value_or(UserAuthenticationResult());
  }

  // A web API access token issued by the native renewal handler, as an administrator's client
  // gets it.
  QByteArray renewWebApiAccessToken(qint64 userId) {
    // The handler is driven directly, without a network client. If none is created, the failure is
    // recorded and an empty token returned, which the caller has to check for.
    RequestHandler *handler = networkMessageProcessor()->createRequestHandler(
        client_server_protocol::RenewWebApiAccessTokenRequest(1, userId, 0), 1, QByteArray());
    EXPECT_NE(handler, nullptr);
    if (handler == nullptr) {
      return QByteArray();
    }
    QByteArray token;
    QObject receiver;
    // The connection must exist before the handler starts. The token is returned straight after
    // the start, so the response has to be emitted during that call. As receiver is destroyed
    // before token, a later response could not write into a dead variable.
    QObject::connect(handler, &RequestHandler::responseCreated, &receiver,
                     [&](client_server_protocol::Response *response) {
                       // The slot takes ownership of the response, so it is freed whichever type
                       // it has. A response of another type leaves the token empty.
                       std::unique_ptr<client_server_protocol::Response> owned(response);
                       if (const auto *renewed = dynamic_cast<
                               const client_server_protocol::RenewWebApiAccessTokenResponse *>(
                               response)) {
                         token = renewed->webApiAccessToken();
                       }
                     });
    handler->startAndDeleteLater();
    return token;
  }

  std::unique_ptr<UserAuthenticator> m_authenticator;
};

HttpNameValuePair authorization(const QString &value) {
  return HttpNameValuePair(QStringLiteral("Authorization"), value);
}

// The value is placed in the header as given, so callers pass hex text themselves and can also
// send malformed values such as "zz".
HttpNameValuePair sessionCookie(const QString &value) {
  return HttpNameValuePair(QStringLiteral("Cookie"),
                           QStringLiteral("MorvekUserSessionId=") + value);
}

HttpNameValuePair basic(const char *userName, const char *password) {
  return authorization(
      basicAuthorization(QString::fromUtf8(userName), QString::fromUtf8(password)));
}

// Produces the lower-case hex form: the two bytes 00 and ff become "Bearer 00ff".
QString bearer(const QByteArray &bytes) {
  return QStringLiteral("Bearer ") + QString::fromLatin1(bytes.toHex());
}

TEST_F(UserAuthenticatorTest, FailuresGiveTheirCodeAndText) {
  // No user 77 is stored, yet a session can be created for that id. This reaches the case where
  // the session is found but its user is not.
  const QByteArray missingUsersSession = createUserSession(77)->userSessionId();
  const QByteArray suspendedUsersSession = createUserSession(2)->userSessionId();
  const QByteArray aliceSession = createUserSession(1)->userSessionId();
  using R = UserAuthenticationResult;
  struct Row {
    const char *name;
    QList<HttpNameValuePair> headers;
    R::ErrorCode code;
    QString text;
  };
  // The rows also pin the order of checks. Carol's wrong password gives "Invalid password", and
  // her suspension is mentioned only once the password is right. A bearer "abc" has three digits,
  // which cannot form whole bytes, so it is a bad request, while "00ff" parses and is merely
  // unknown. Dave's row sends "a", the part of his password before its first colon, which must not
  // be enough.
  const Row rows[] = {
      {"one word", {authorization(QStringLiteral("Basic"))}, R::BadRequest,
       QStringLiteral("Malformed the Authorization HTTP-header value")},
      {"other scheme", {authorization(QStringLiteral("  Digest abc"))}, R::BadRequest,
       QStringLiteral("Unsupported Authorization scheme: Digest")},
      {"nothing", {}, R::BadRequest,
       QStringLiteral("The Authorization HTTP-header or MorvekUserSessionId cookie expected")},
      {"empty header, no cookie", {authorization(QString())}, R::BadRequest,
       QStringLiteral("The Authorization HTTP-header or MorvekUserSessionId cookie expected")},
      {"odd hex", {authorization(QStringLiteral("Bearer abc"))}, R::BadRequest,
       QStringLiteral("The Bearer must be in hex format")},
      {"unknown bearer", {authorization(QStringLiteral("Bearer 00ff"))}, R::Unauthorized,
       QStringLiteral("Wrong Bearer, please renew Web API Access Token")},
      {"session of a missing user", {authorization(bearer(missingUsersSession))}, R::Unauthorized,
       QStringLiteral("User not found by userId=77.")},
      {"session of a suspended user", {authorization(bearer(suspendedUsersSession))},
       R::Unauthorized, QStringLiteral("User status must be active for user carol")},
      {"stale cookie", {sessionCookie(QStringLiteral("0011"))}, R::Unauthorized,
       QStringLiteral("Wrong Bearer, please renew Web API Access Token")},
      {"no colon", {authorization(QStringLiteral("Basic YWxpY2U="))},
       R::Unauthorized, QStringLiteral("Invalid authentication parameters")},
      {"unknown user", {basic("nobody", "x")},
       R::Unauthorized, QStringLiteral("No such user \"nobody\"")},
      {"wrong password", {basic("alice", "alice")},
       R::Unauthorized, QStringLiteral("Invalid password")},
      {"suspended, right password",
       {basic("carol", "carol-secret")},
       R::Unauthorized, QStringLiteral("User status must be active for user \"carol\"")},
      {"suspended, wrong password",
       {basic("carol", "wrong")},
       R::Unauthorized, QStringLiteral("Invalid password")},
      {"password cut at its first colon",
       {basic("dave", "a")},
       R::Unauthorized, QStringLiteral("Invalid password")},
      // Only the header counts, even when it fails and the cookie would not.
      {"failing header beside a live cookie",
       {authorization(QStringLiteral("Digest abc")),
        sessionCookie(QString::fromLatin1(aliceSession.toHex()))},
       R::BadRequest, QStringLiteral("Unsupported Authorization scheme: Digest")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const UserAuthenticationResult result = authenticate(row.headers);
    EXPECT_EQ(result.errorCode(), row.code);
    EXPECT_EQ(result.errorText(), row.text);
    // A failure must carry neither a user nor a session id, even where the session itself was
    // found, as in the rows for users 77 and 2.
    EXPECT_TRUE(result.user().isNull());
    EXPECT_TRUE(result.userSessionId().isEmpty());
  }
}

TEST_F(UserAuthenticatorTest, CredentialsThatAuthenticate) {
  // The session is created with the clock at 1000 and used after it moves to 5000. The activity
  // time checked at the end can then only be 5000 if authenticating updated it.
  FixedUtcClock clock(1000);
  UserSession *session = createUserSession(1, ClientType::Web);
  const QByteArray sessionId = session->userSessionId();
  const QByteArray token = renewWebApiAccessToken(3);
  // Stops the test here, because an empty token would turn into a bearer without digits and make
  // the later row fail for a misleading reason.
  ASSERT_FALSE(token.isEmpty());
  clock.set(5000);
  struct Row {
    const char *name;
    QList<HttpNameValuePair> headers;
    qint64 userId;
    QByteArray userSessionId;
  };
  // Session bearers and cookies report the session id, whereas Basic credentials and the renewed
  // access token leave it empty. In the upper-case row, mid(6) drops the six characters of "Basic
  // " so that the same credentials follow "BASIC ".
  const Row rows[] = {
      {"basic", {basic("alice", "alice-secret")}, 1, {}},
      {"scheme in upper case",
       {authorization(QStringLiteral("BASIC ") +
                      basicAuthorization(QStringLiteral("alice"), QStringLiteral("alice-secret"))
                          .mid(6))},
       1, {}},
      {"password with colons",
       {basic("dave", "a:b::c d!~")}, 3, {}},
      {"session, scheme in lower case, upper-case hex",
       {authorization(QStringLiteral("bearer ") +
                      QString::fromLatin1(sessionId.toHex().toUpper()))},
       1, sessionId},
      {"renewed access token", {authorization(bearer(token))}, 3, {}},
      {"cookie", {sessionCookie(QString::fromLatin1(sessionId.toHex()))}, 1, sessionId},
      // The header wins over a cookie that would not authenticate.
      {"header beside a stale cookie",
       {authorization(bearer(sessionId)), sessionCookie(QStringLiteral("00"))}, 1, sessionId},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const UserAuthenticationResult result = authenticate(row.headers);
    EXPECT_TRUE(result.isOk()) << result.errorText().toStdString();
    EXPECT_EQ(result.user().userId(), row.userId);
    EXPECT_EQ(result.userSessionId(), row.userSessionId);
  }
  // Using the session counts as its activity.
  EXPECT_EQ(session->userSessionExpirer()->lastActivityUtcInMillis(), 5000);
}

// Basic credentials are a login too: an unknown name costs the one check a wrong password does,
// and each failure is logged.
TEST_F(UserAuthenticatorTest, BasicFailuresCostOneCheckEachAndAreLogged) {
  const struct {
    const char *name;
    const char *userName;
    QString text;
  } rows[] = {
      {"unknown name", "nobody", QStringLiteral("No such user \"nobody\"")},
      {"wrong password", "alice", QStringLiteral("Invalid password")},
      {"suspended, wrong password", "carol", QStringLiteral("Invalid password")},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // Created anew for each row, so a failure logged by the previous row cannot be counted again.
    test_support::LogCapture log;
    // The counter is a running total that also includes earlier checks, so the test compares the
    // difference and not the value itself.
    const quint64 checksBefore = PasswordVerifier::verificationCount();
    const UserAuthenticationResult result = authenticate({basic(row.userName, "wrong")});
    EXPECT_EQ(result.errorCode(), UserAuthenticationResult::Unauthorized);
    EXPECT_EQ(result.errorText(), row.text);
    EXPECT_EQ(PasswordVerifier::verificationCount() - checksBefore, 1u);
    // The fake request has no socket, so no address.
    // Other parts of the server may warn meanwhile.
    const QStringList failures =
        log.texts(QtWarningMsg).filter(QRegularExpression(QStringLiteral("^Failed login")));
    // Comparing the whole list demands exactly one such line: a missing or a repeated message
    // fails the row.
    EXPECT_EQ(failures,
              QStringList{QStringLiteral("Failed login for user \"") +
                          QString::fromLatin1(row.userName) +
                          QStringLiteral("\" from an unknown address")});
  }
}

// Contrast with the stale cookie "0011" above: that one parses as hex and is refused as
// Unauthorized, while "zz" does not parse, so the request is treated as having no credentials and
// gets BadRequest. The bad value still leaves a critical message in the log.
TEST_F(UserAuthenticatorTest, CookieThatIsNotHexCountsAsNoCookie) {
  test_support::LogCapture log;
  const UserAuthenticationResult result = authenticate({sessionCookie(QStringLiteral("zz"))});
  EXPECT_EQ(result.errorCode(), UserAuthenticationResult::BadRequest);
  EXPECT_EQ(result.errorText(),
            QStringLiteral("The Authorization HTTP-header or MorvekUserSessionId cookie expected"));
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Cannot parse userSessionIdHex: \"zz\"")))
      << log.texts().join(QLatin1Char('\n')).toStdString();
}

// Writes the cookie into a response, then sends its name and value back as a client would. The
// exact comparison of the header also fixes the path and the attributes, so changing any of them
// has to be reflected here.
TEST_F(UserAuthenticatorTest, SessionCookieReadsBackAndIsScopedToTheApi) {
  const QByteArray sessionId = createUserSession(1)->userSessionId();
  HttpRequestContext context(nullptr, nullptr);
  MorvekUserSessionIdCookie(sessionId).setTo(context.response());
  const QString setCookie =
      findHttpHeaderValue(context.response()->headers(), QStringLiteral("Set-Cookie"));
  EXPECT_EQ(setCookie, QStringLiteral("MorvekUserSessionId=") +
                           QString::fromLatin1(sessionId.toHex()) +
                           QStringLiteral(";Path=/api/v1;Secure;HttpOnly;SameSite=Strict;"));
  // section() keeps the text before the first semicolon, and mid(20) removes the 20 characters of
  // "MorvekUserSessionId=", which sessionCookie() adds again.
  const FakeHttpRequest request(HttpRequestMethod::Get, QStringLiteral("/api/v1/rooms"),
                                {sessionCookie(setCookie.section(QLatin1Char(';'), 0, 0).mid(20))});
  EXPECT_EQ(MorvekUserSessionIdCookie::getFrom(request).userSessionId(), sessionId);
}

TEST(UserAuthenticationResultTest, StatusOfEachErrorCode) {
  test_support::LogCapture log;
  EXPECT_EQ(UserAuthenticationResult::toHttpResponseStatusCode(0).value(), 200);
  EXPECT_EQ(UserAuthenticationResult::toHttpResponseStatusCode(1).value(), 401);
  EXPECT_EQ(UserAuthenticationResult::toHttpResponseStatusCode(2).value(), 400);
  // Must stay ahead of the call with 3: the known codes 0, 1 and 2 are mapped silently, while an
  // unknown one gives 500 and logs a critical message.
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(UserAuthenticationResult::toHttpResponseStatusCode(3).value(), 500);
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unhandled case")});
}

}  // namespace
