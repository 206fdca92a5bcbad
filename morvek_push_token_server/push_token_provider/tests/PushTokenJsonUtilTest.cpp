/*
 * Feeds literal JSON bodies to PushTokenJsonUtil::fromJson and compares the tokens, error, details
 * and critical log lines that come out. A table covers bodies that parse, which return true
 * however odd their content; a second test checks that bodies that do not parse return false and
 * leave the reply untouched. Both also build a reply straight from the body, which has to match
 * fromJson on good input and be a default reply on bad. The last test pins the text forms.
 */
#include <gmock/gmock.h>

#include <QDateTime>

#include "LogCapture.h"
#include "PushTokenJsonUtil.h"
#include "PushTokenServerReply.h"

namespace {

using test_support::LogCapture;

// Seconds count from the epoch in UTC, so 0 is the start of 1970, a valid QDateTime and not a null
// one.
PushToken tokenAt(const char *accessToken, qint64 seconds) {
  return PushToken(accessToken, QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

TEST(PushTokenJsonUtilTest, ReadsTokensAndErrorsOfEveryShape) {
  const PushToken fcm = tokenAt("fcm-token", 1700000000);
  const PushToken apns = tokenAt("apns-token", 1700003600);
  const struct {
    const char *label;
    const char *body;
    // APNs comes first and FCM second, whatever the order of the keys in the body.
    PushTokens tokens;
    PushTokenServerError error;
    QString details;
    // The exact list of Critical texts: code 7 has to log one line, while code 100 gives the same
    // OtherError in silence.
    QStringList criticals;
  } rows[] = {
      {"empty object", "{}", {}, {}, {}, {}},
      {"top-level array", "[1,2]", {}, {}, {}, {}},
      {"both tokens",
       R"({"tokens":{"fcm":{"access_token":"fcm-token","expiration_time":1700000000},
                     "apns":{"access_token":"apns-token","expiration_time":1700003600}}})",
       {apns, fcm}, {}, {}, {}},
      {"only FCM", R"({"tokens":{"fcm":{"access_token":"fcm-token","expiration_time":1700000000}}})",
       {PushToken(), fcm}, {}, {}, {}},
      {"expiry as text",
       R"({"tokens":{"fcm":{"access_token":"fcm-token","expiration_time":"1700000000"}}})",
       {PushToken(), fcm}, {}, {}, {}},
      {"fractional expiry",
       R"({"tokens":{"fcm":{"access_token":"fcm-token","expiration_time":1700000000.9}}})",
       {PushToken(), fcm}, {}, {}, {}},
      {"empty FCM object", R"({"tokens":{"fcm":{},"apns":{"access_token":"apns-token",
                                                 "expiration_time":1700003600}}})",
       {apns, PushToken()}, {}, {}, {}},
      {"tokens not an object", R"({"tokens":"fcm"})", {}, {}, {}, {}},
      {"no access token, no expiry", R"({"tokens":{"apns":{"other":1}}})",
       {tokenAt("", 0), PushToken()}, {}, {}, {}},
      {"unreadable expiries give 0",
       R"({"tokens":{"apns":{"access_token":"a","expiration_time":"soon"},
                     "fcm":{"access_token":"f","expiration_time":1e300}}})",
       {tokenAt("a", 0), tokenAt("f", 0)}, {}, {}, {}},
      {"access token not a text", R"({"tokens":{"fcm":{"access_token":7,"expiration_time":5}}})",
       {PushToken(), tokenAt("", 5)}, {}, {}, {}},
      {"error code 0 keeps nothing", R"({"server_error":{"code":0,"details":"fine"}})", {}, {}, {},
       {}},
      {"error code 3", R"({"server_error":{"code":3,"details":"quota"}})", {},
       PushTokenServerError::Error3, "quota", {}},
      {"error code 3.0", R"({"server_error":{"code":3.0,"details":"quota"}})", {},
       PushTokenServerError::Error3, "quota", {}},
      {"error code 3.5", R"({"server_error":{"code":3.5,"details":"quota"}})", {}, {}, {}, {}},
      {"error code as text", R"({"server_error":{"code":"3","details":"quota"}})", {}, {}, {}, {}},
      {"unknown error code", R"({"server_error":{"code":7,"details":"new"}})", {},
       PushTokenServerError::OtherError, "new", {"Unhandled case: 7"}},
      {"error 100", R"({"server_error":{"code":100}})", {}, PushTokenServerError::OtherError, "",
       {}},
      {"tokens and an error",
       R"({"tokens":{"fcm":{"access_token":"fcm-token","expiration_time":1700000000}},
           "server_error":{"code":1,"details":"partial"}})",
       {PushToken(), fcm}, PushTokenServerError::Error1, "partial", {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    PushTokenServerReply reply;
    // Starts from an error so that a body without one has to clear it: after "{}" both Error5 and
    // "earlier" must be gone.
    reply.setServerError(PushTokenServerError::Error5, QStringLiteral("earlier"));
    LogCapture log;
    EXPECT_TRUE(PushTokenJsonUtil::fromJson(row.body, &reply));
    // An expiry may be text or have a fraction: "1700000000" and 1700000000.9 both have to give
    // 1700000000. "soon" and 1e300 give 0, and the access token beside them is kept.
    EXPECT_EQ(reply.pushTokens(), row.tokens) << reply.pushTokens().toString().toStdString();
    // Only a whole JSON number counts as a code: 3.0 is Error3, but 3.5 and "3" leave no error and
    // drop the details with it.
    EXPECT_EQ(reply.serverError(), row.error);
    EXPECT_EQ(reply.serverErrorDetails(), row.details);
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticals);
    // This reply never held Error5, so the two are equal only if nothing of the earlier error
    // survived in the other.
    EXPECT_EQ(PushTokenServerReply(row.body), reply);
  }
}

TEST(PushTokenJsonUtilTest, BodyThatIsNotJsonLeavesTheReplyAsItWas) {
  PushTokenServerReply filled;
  // Tokens and error are both set, so clearing or overwriting either one would show in the
  // comparison below.
  filled.setPushTokens(PushTokens(tokenAt("apns", 10), PushToken()));
  filled.setServerError(PushTokenServerError::Error2, QStringLiteral("before"));
  // The last body begins with a complete object; the text after it has to make the whole body
  // fail.
  for (const char *body : {"", "not json", "{\"tokens\":", "{} trailing"}) {
    SCOPED_TRACE(body);
    PushTokenServerReply reply = filled;
    LogCapture log;
    EXPECT_FALSE(PushTokenJsonUtil::fromJson(body, &reply));
    EXPECT_EQ(reply, filled);
    const QStringList criticals = log.texts(QtCriticalMsg);
    // Ends the test when no line was logged, because first() must not be called on an empty list.
    ASSERT_EQ(criticals.size(), 1);
    EXPECT_TRUE(criticals.first().startsWith(QStringLiteral("Invalid json \"")))
        << criticals.first().toStdString();
    EXPECT_EQ(PushTokenServerReply(body), PushTokenServerReply());
  }
}

TEST(PushTokenJsonUtilTest, TextFormsShowTokenLengthsOnly) {
  const PushToken token = tokenAt("secret-token", 1700000000);
  // Taken from the token itself, so the expected texts do not depend on how Qt writes a date.
  const QString expiry = token.expiresAt().toString();
  EXPECT_EQ(token.toString(),
            QStringLiteral("PushToken[m_accessToken.size()=12, m_expiresAt=%1]").arg(expiry));
  EXPECT_EQ(PushToken().toString(), QStringLiteral("PushToken[Null]"));
  EXPECT_EQ(PushTokens().toString(), QStringLiteral("PushTokens[Null]"));
  // One token is enough to make the pair non-null; the absent one is still printed, as
  // PushToken[Null].
  EXPECT_EQ(PushTokens(PushToken(), token).toString(),
            QStringLiteral("PushTokens[m_apnsPushToken=PushToken[Null], m_fcmPushToken=PushToken["
                           "m_accessToken.size()=12, m_expiresAt=%1]]")
                .arg(expiry));
  EXPECT_FALSE(PushTokens(PushToken(), token).isNull());
}

}  // namespace
