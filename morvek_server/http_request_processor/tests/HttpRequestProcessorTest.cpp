/*
 * Drives the running server with a curl client and checks what comes back: status, headers, body,
 * or a connection closed with no answer at all. The base fixture supplies curl() and processor(),
 * and the small helpers here build argument lists that are joined with + and handed to curl(). The
 * tests start with answers given before routing, go on to routing and authentication errors, and
 * end with sessions. The session tests first send an authenticated request and take the cookie
 * from its answer, so that request has to come before the ones that return it.
 */
#include <gtest/gtest.h>

#include "HttpServer.h"
#include "WebApiTestSupport.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpServer.h"

namespace {

using web_api_test::basicAuthorization;
using web_api_test::CurlAnswer;

class HttpRequestProcessorTest : public web_api_test::WebApiFixture {
 protected:
  // The override hides the base version from the test framework, so the base set-up runs only
  // because it is called here.
  void SetUp() override {
    WebApiFixture::SetUp();
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
  }

  // Takes the whole header line. A bare "Host:" with nothing after the colon makes curl leave that
  // header out, which the missing-host test relies on.
  static QStringList header(const QString &line) { return {QStringLiteral("-H"), line}; }
  // Changes only the method word; a POST made this way carries no body.
  static QStringList method(const QString &name) { return {QStringLiteral("-X"), name}; }
  QStringList aliceCredentials() const {
    return header(QStringLiteral("Authorization: ") +
                  basicAuthorization(QStringLiteral("alice"), QStringLiteral("alice-secret")));
  }
};

TEST_F(HttpRequestProcessorTest, PlainHttpIsRedirectedToHttpsWithHostAndTargetUnchanged) {
  // The Host value differs from the address curl connects to, so the expected Location can only
  // come from the request header, port included.
  const CurlAnswer answer =
      curl(QStringLiteral("/index.html?x=1"), header(QStringLiteral("Host: chat.example:8443")),
           QStringLiteral("http"));
  EXPECT_EQ(answer.status, 301);
  EXPECT_EQ(answer.header("Location"), "https://chat.example:8443/index.html?x=1");
  EXPECT_TRUE(answer.body.isEmpty());
}

TEST_F(HttpRequestProcessorTest, NoHostGivesABare400EvenOnTheApi) {
  // Over plain http this also fixes the order of checks: a request without a host gets 400, not
  // the 301 redirect, which would have no host to point to.
  for (const QString &scheme : {QStringLiteral("https"), QStringLiteral("http")}) {
    SCOPED_TRACE(scheme.toStdString());
    const CurlAnswer answer =
        curl(QStringLiteral("/api/v1/status"), header(QStringLiteral("Host:")), scheme);
    EXPECT_EQ(answer.status, 400);
    EXPECT_TRUE(answer.body.isEmpty());
    // An absent header reads as empty here. Other API errors do carry these two headers, as the
    // JSON test below shows.
    EXPECT_TRUE(answer.header("Content-Type").isEmpty());
    EXPECT_TRUE(answer.header("Cache-Control").isEmpty());
  }
}

TEST_F(HttpRequestProcessorTest, OptionsGetsTheCommonHeadersAndNoBody) {
  const CurlAnswer answer =
      curl(QStringLiteral("/api/v1/rooms"), method(QStringLiteral("OPTIONS")));
  // No credentials are sent, yet the answer is 200, while a GET of the same target without them
  // gets 400. OPTIONS is therefore answered ahead of authentication.
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.header("Access-Control-Allow-Headers"),
            "Authorization, Origin, X-Requested-With, Content-Type, Accept, X-Filter");
  EXPECT_EQ(answer.header("Access-Control-Allow-Methods"), "HEAD, GET, OPTIONS, POST, PUT, DELETE");
  EXPECT_EQ(answer.header("Cache-Control"), "private, max-age=0, s-maxage=0, no-cache, no-store");
  EXPECT_TRUE(answer.header("Access-Control-Allow-Origin").isEmpty());
  EXPECT_TRUE(answer.header("Content-Type").isEmpty());
  EXPECT_TRUE(answer.body.isEmpty());
}

TEST_F(HttpRequestProcessorTest, ApiAnswersAreJsonWithTheirStatus) {
  struct Row {
    QString target;
    QStringList arguments;
    int status;
    QString errorText;
  };
  // The order of checks shows in the texts. The first three rows send no credentials but are told
  // the path is wrong, so the route, made of method and exact path, is looked up before
  // authentication. The fourth row has a valid route and fails on the missing credentials, the
  // fifth on the password.
  const Row rows[] = {
      {QStringLiteral("/api/v1/nothing"), {}, 400, QStringLiteral("Wrong request path")},
      {QStringLiteral("/api/v1/rooms"), method(QStringLiteral("PUT")), 400,
       QStringLiteral("Wrong request path")},
      {QStringLiteral("/api/v1/rooms/"), {}, 400, QStringLiteral("Wrong request path")},
      {QStringLiteral("/api/v1/rooms"), {}, 400,
       QStringLiteral("The Authorization HTTP-header or MorvekUserSessionId cookie expected")},
      {QStringLiteral("/api/v1/rooms"), header(QStringLiteral("Authorization: Basic YWxpY2U6eA==")),
       401, QStringLiteral("Invalid password")},
      // Past the authentication: an id beyond 64 bits reaches the handler, which refuses it.
      {QStringLiteral("/api/v1/rooms/99999999999999999999/messages?limit=3"), aliceCredentials(),
       500, QStringLiteral("Cannot create Request for /api/v1/rooms/99999999999999999999/messages")},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.target.toStdString() + " " + row.arguments.join(' ').toStdString());
    const CurlAnswer answer = curl(row.target, row.arguments);
    EXPECT_EQ(answer.status, row.status);
    EXPECT_EQ(answer.header("Content-Type"), "application/json");
    EXPECT_EQ(answer.header("Cache-Control"), "private, max-age=0, s-maxage=0, no-cache, no-store");
    // For the last row the text names the path without "?limit=3".
    EXPECT_EQ(answer.json().value(QStringLiteral("errorText")).toString(), row.errorText);
    // QJsonObject returns its keys sorted, so this list must be in alphabetical order. Comparing
    // the whole list also catches an extra key.
    EXPECT_EQ(answer.json().keys(), (QStringList{QStringLiteral("errorText"),
                                                 QStringLiteral("httpStatusCode")}));
  }
}

TEST_F(HttpRequestProcessorTest, WebApiSwitchOffLeavesOnlySharingAndPushPayloadsOpen) {
  setWebApiEnabled(false);
  struct Row {
    QString target;
    QStringList arguments;
    int status;
  };
  // Status 0 means that no HTTP answer came. Alice's valid credentials do not help, and even an
  // unknown path gets 0 instead of its usual 400, so the switch is tested before routing. For the
  // last two rows any HTTP status proves the route open; 400 is what these incomplete requests
  // get.
  const Row rows[] = {
      {QStringLiteral("/api/v1/rooms"), aliceCredentials(), 0},
      {QStringLiteral("/api/v1/login"), method(QStringLiteral("POST")), 0},
      {QStringLiteral("/api/v1/nothing"), {}, 0},
      {QStringLiteral("/api/v1/share-files"), method(QStringLiteral("POST")), 400},
      {QStringLiteral("/api/v1/push-notification/3"), {}, 400},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.target.toStdString());
    const CurlAnswer answer = curl(row.target, row.arguments);
    EXPECT_EQ(answer.status, row.status);
    EXPECT_EQ(answer.closedWithoutAnswer(), row.status == 0) << answer.exitCode;
  }
  // Read with every request: no restart needed.
  setWebApiEnabled(true);
  // The same target gave 0 in the loop above.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/nothing")).status, 400);
}

TEST_F(HttpRequestProcessorTest, OnlyTheRequestsOwnAuthenticationSetsItsUser) {
  QList<qint64> seenUserIds;
  // Read after the processor's own slot, while the context still lives, and again when the
  // answer goes out: Basic credentials are checked off the main thread, after the slot.
  QObject::connect(processor()->httpServer(), &HttpServer::httpRequest,
                   [&](HttpRequestContext *context) {
                     const auto userId = [context] {
                       return static_cast<http_request_processor_impl::MorvekHttpRequestContext *>(
                                  context)
                           ->userId();
                     };
                     // Each request remembers its own position, so its later update lands in the
                     // right entry even if another request is appended in between. A position also
                     // stays valid when the list grows and moves its elements, which a reference
                     // would not.
                     const qsizetype index = seenUserIds.size();
                     seenUserIds.append(userId());
                     QObject::connect(context, &HttpRequestContext::responseReady, context,
                                      [&seenUserIds, index, userId] {
                                        seenUserIds[index] = userId();
                                      });
                   });
  const CurlAnswer first = curl(QStringLiteral("/api/v1/rooms"), aliceCredentials());
  // Keeps only the name=value part before the first semicolon, the form a Cookie header needs; the
  // cookie's attributes are dropped.
  const QByteArray sessionCookie = first.header("Set-Cookie").split(';').first();
  ASSERT_TRUE(sessionCookie.startsWith("SessionId=")) << first.header("Set-Cookie").constData();
  const QStringList sameBrowser =
      header(QStringLiteral("Cookie: ") + QString::fromLatin1(sessionCookie));
  // The login route needs no authentication and gets no session of its own.
  const CurlAnswer login =
      curl(QStringLiteral("/api/v1/login"), method(QStringLiteral("POST")) + sameBrowser);
  EXPECT_TRUE(login.header("Set-Cookie").isEmpty());
  // The browser session alone authenticates nothing.
  EXPECT_EQ(curl(QStringLiteral("/api/v1/rooms"), sameBrowser).status, 400);
  // One entry per request, in order: alice through Basic credentials, then -1 for the login route
  // and -1 for the cookie alone, although that cookie belongs to the session alice's request was
  // given.
  EXPECT_EQ(seenUserIds, (QList<qint64>{1, -1, -1}));
}

// A browser sends its "SessionId" cookie back and keeps its session; a script that never does
// gets a new one with every request, and those never push the browser's out of a full pool.
TEST_F(HttpRequestProcessorTest, AReturnedSessionIsKeptWhileCookielessRequestsComeAndGo) {
  // Two places are enough for the browser's session and one cookieless one, so the second
  // cookieless request already needs a place freed.
  processor()->httpServer()->setMaxSessionCount(2);
  const CurlAnswer first = curl(QStringLiteral("/api/v1/rooms"), aliceCredentials());
  const QByteArray sessionCookie = first.header("Set-Cookie").split(';').first();
  ASSERT_TRUE(sessionCookie.startsWith("SessionId=")) << first.header("Set-Cookie").constData();
  // Credentials go with every request, so all rows get 200 and only the cookie makes a difference.
  const QStringList browser = aliceCredentials() +
                              header(QStringLiteral("Cookie: ") + QString::fromLatin1(sessionCookie));
  struct Row {
    bool sendsCookie;
    bool expectsNewSession;
  };
  // When the second cookieless request arrives, the browser's session is the one used longest ago.
  // Dropping the least recently used session would lose it, and the fifth row would then receive a
  // new cookie.
  const Row rows[] = {{true, false}, {false, true}, {false, true}, {false, true},
                      {true, false}, {false, true}, {true, false}};
  for (const Row &row : rows) {
    const CurlAnswer answer =
        curl(QStringLiteral("/api/v1/rooms"), row.sendsCookie ? browser : aliceCredentials());
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("Set-Cookie").startsWith("SessionId="), row.expectsNewSession)
        << answer.header("Set-Cookie").constData();
    EXPECT_LE(processor()->httpServer()->sessionCount(), 2);
  }
  EXPECT_EQ(processor()->httpServer()->sessionCount(), 2);
}

}  // namespace
