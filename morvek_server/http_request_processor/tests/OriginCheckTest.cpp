/*
 * Checks the same-origin rule twice: first as a plain function over pairs of Origin and Host
 * values, then through curl against the fixture's running server. For the second part SetUp gives
 * alice a session cookie, and each row sends a request with its own mix of credential and Origin.
 * The status, the error text, the logged warning and the number of stored messages are then
 * compared. The server's port is read from its listener, so those origins are built at run time.
 */
#include <gtest/gtest.h>

#include "Engine.h"
#include "LogCapture.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "UserSession.h"
#include "WebApiTestSupport.h"
#include "impl/RequestOrigin.h"

namespace {

using http_request_processor_impl::isSameOrigin;
using test_support::LogCapture;
using web_api_test::basicAuthorization;
using web_api_test::CurlAnswer;

TEST(RequestOriginTest, OnlyTheSameSchemeHostAndPortAreTheSameOrigin) {
  const struct {
    const char *origin;
    const char *host;
    bool same;
  } rows[] = {
      {"https://chat.example.test:8443", "chat.example.test:8443", true},
      {"https://CHAT.example.test:8443", "chat.example.TEST:8443", true},
      {"https://chat.example.test", "chat.example.test:443", true},
      {"https://chat.example.test:443", "chat.example.test", true},
      {"https://[::1]:8443", "[::1]:8443", true},
      {"https://chat.example.test:8444", "chat.example.test:8443", false},
      {"https://chat.example.test", "chat.example.test:8443", false},
      {"http://chat.example.test:8443", "chat.example.test:8443", false},
      {"https://files.example.test:8443", "chat.example.test:8443", false},
      {"https://chat.example.test.evil.test:8443", "chat.example.test:8443", false},
      {"null", "chat.example.test:8443", false},
      {"https://user@chat.example.test:8443", "chat.example.test:8443", false},
      {"https://chat.example.test:8443/page", "chat.example.test:8443", false},
      {"https://chat.example.test:8443?x=1", "chat.example.test:8443", false},
      {"https://chat.example.test:8443", "chat.example.test:8443/x", false},
      {"https://chat.example.test:8443", "", false},
      {"https://:8443", ":8443", false},
  };
  for (const auto &row : rows) {
    // The server's scheme is passed as https for every row, so the http row differs in its scheme
    // alone.
    EXPECT_EQ(isSameOrigin(QString::fromLatin1(row.origin), QStringLiteral("https"),
                           QString::fromLatin1(row.host)),
              row.same)
        << row.origin << " for " << row.host;
  }
}

// Alice is in room 10, where she wrote message 500.
class OriginCheckTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    addUserWithPassword(1, QStringLiteral("alice"), QStringLiteral("alice-secret"));
    addRoom(10);
    addMember(1, 10);
    engine()->textMessageEngine()->createTextMessage(
        TextMessage(500, 1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                    QStringLiteral("first"), TextMessageProperties(), 1000, 1000));
    // The session is made without a login request, and its id goes into the cookie as hex.
    m_cookie = QStringLiteral("Cookie: MorvekUserSessionId=") +
               QString::fromLatin1(createUserSession(1, ClientType::Web)->userSessionId().toHex());
  }

  QString ownOrigin() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(server()->listenerEndpoint().port());
  }
  QString otherPortOrigin() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(server()->listenerEndpoint().port() + 1);
  }
  // Counts room 10 only, which is where the rows post.
  int messageCount() {
    return engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomId(10).size();
  }

  QString m_cookie;
};

// The rows run in order against one server, so messages pile up: message 500 from SetUp and one
// for each of the three POST rows that expect 200 (own origin, no origin, basic) make four at the
// end.
TEST_F(OriginCheckTest, AStateChangingRequestWithTheCookieFromAnotherOriginIsRefused) {
  const QString basic = QStringLiteral("Authorization: ") +
                        basicAuthorization(QStringLiteral("alice"), QStringLiteral("alice-secret"));
  const QString post = QStringLiteral("/api/v1/rooms/10/messages");
  const struct {
    QString name;
    QString method;
    QString target;
    // A whole header line, handed to curl's -H as it stands.
    QString credential;
    QString origin;  // empty: none sent
    int status;
  } rows[] = {
      {"own origin", "POST", post, m_cookie, ownOrigin(), 200},
      {"no origin", "POST", post, m_cookie, QString(), 200},
      {"other port", "POST", post, m_cookie, otherPortOrigin(), 403},
      {"default port", "POST", post, m_cookie, QStringLiteral("https://127.0.0.1"), 403},
      {"plain http", "POST", post, m_cookie,
       QStringLiteral("http://127.0.0.1:%1").arg(server()->listenerEndpoint().port()), 403},
      {"other host", "POST", post, m_cookie,
       QStringLiteral("https://localhost:%1").arg(server()->listenerEndpoint().port()), 403},
      {"opaque origin", "POST", post, m_cookie, QStringLiteral("null"), 403},
      {"delete", "DELETE", "/api/v1/messages/500", m_cookie, otherPortOrigin(), 403},
      // Reads change nothing; other credentials are not added by a browser on its own.
      {"get", "GET", "/api/v1/rooms", m_cookie, otherPortOrigin(), 200},
      {"basic", "POST", post, basic, otherPortOrigin(), 200},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name.toStdString());
    // Taken anew for each row, because accepted posts of earlier rows have already raised the
    // count.
    const int before = messageCount();
    QStringList arguments{QStringLiteral("-X"), row.method, QStringLiteral("-H"), row.credential};
    if (row.origin.size()) {
      arguments << QStringLiteral("-H") << QStringLiteral("Origin: ") + row.origin;
    }
    if (row.method == QLatin1String("POST")) {
      arguments << QStringLiteral("-H") << QStringLiteral("Content-Type: text/plain")
                << QStringLiteral("--data-binary") << QStringLiteral("{\"content\": \"hi\"}");
    }
    // Created per row and before the request, so that a warning from an earlier row is not taken
    // for this one's.
    LogCapture log;
    const CurlAnswer answer = curl(row.target, arguments);
    EXPECT_EQ(answer.status, row.status) << answer.body.constData();
    const bool refusedLine = log.contains(
        QtWarningMsg, QStringLiteral("Refused a cross-origin %1 %2 with the session cookie "
                                     "from Origin %3")
                          .arg(row.method, row.target, row.origin));
    // Compared both ways: a refusal must log exactly this line, and an accepted request must not.
    EXPECT_EQ(refusedLine, row.status == 403) << log.texts().join(QLatin1Char('\n')).toStdString();
    if (row.status == 403) {
      EXPECT_EQ(answer.json().value(QStringLiteral("errorText")).toString(),
                QStringLiteral("Cross-origin request refused"));
      EXPECT_EQ(messageCount(), before);
      // This matters for the DELETE row, whose target is message 500; for the refused posts the
      // count above is the telling check.
      EXPECT_FALSE(engine()->textMessageEngine()->textMessageByTextMessageId(500).isNull());
    }
  }
  // The two requests that passed stored their messages.
  EXPECT_EQ(messageCount(), 1 + 3);
}

}  // namespace
