/*
 * Runs Android pushes through the real sender against a local HTTPS stub that plays both the
 * push-token service and FCM. The tests cover the content of the requests, the delay of text
 * messages, the wait for a turn to be committed, and the failures that lose a push. Timing rests
 * on a clock the tests set by hand, and log output is captured to check the failures. The failure
 * test is one sequence: its scopes share a sender and a stub, and later ones build on the state
 * earlier ones leave.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "TurnCommitGate.h"
#include "PushDeliveryFixture.h"

namespace push_notification_sender_test {
namespace {

using push_test::HttpsStub;
using push_test::StubRequest;
using test_support::LogCapture;

class FcmDeliveryTest : public PushDeliveryTest {
 protected:

  // The one FCM message of a request, after checking what every FCM request carries.
  static QJsonObject messageOf(const StubRequest &request) {
    // These checks do not stop the helper, so a wrong header and a wrong body are both reported
    // for the same request.
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers.value("content-type").toString(), "application/json; UTF-8");
    EXPECT_EQ(request.headers.value("authorization").toString(), "Bearer fcm-1");
    // The poster indents; only the encrypted extra is compact.
    EXPECT_TRUE(request.body.startsWith("{\n    \"message\": {\n")) << request.body.toStdString();
    const QJsonObject object = jsonOf(request.body);
    EXPECT_EQ(object.keys(), QStringList{"message"});
    const QJsonObject message = object.value("message").toObject();
    EXPECT_EQ(compact(message.value("android").toObject()), R"({"priority":"high"})");
    // The exact key list rules out a notification block, so the message carries nothing but data
    // for the app to handle.
    EXPECT_EQ(message.keys(), (QStringList{"android", "data", "token"}));
    return message;
  }
};

TEST_F(FcmDeliveryTest, AndroidPushesAreDataOnlyWithTheTextsOnlyEncrypted) {
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}},
                  {kFcmPath, QJsonArray{HttpsStub::reply(200, "{}")}}});
  ASSERT_TRUE(startWith(stub));
  // The data column is what remains once the extra is taken out, so names and texts that appear
  // only in the decrypted column are proved to travel encrypted.
  const struct {
    const char *label;
    std::function<void(PushNotificationSender *)> send;
    const char *token;
    const char *data;
    const char *extraKey;
    const char *decrypted;
  } rows[] = {
      {"test push, no key",
       [](PushNotificationSender *sender) { sender->sendTestPush(targetOf(ClientType::Android)); },
       "dev-token",
       R"({"channel_id":"default","recipientUserId":"7","serverId":"0aff","sound":"default",)"
       R"("type":"1"})",
       nullptr, nullptr},
      {"nudge from a user who does not exist",
       [](PushNotificationSender *sender) {
         // User 99 does not exist, so the push still goes out, with Unknown User as the name.
         sender->sendNudgePush(99, 12, targetOf(ClientType::Android, kKey));
       },
       "dev-token",
       R"({"channel_id":"nudge","recipientUserId":"7","roomId":"12","senderUserId":"99",)"
       R"("serverId":"0aff","sound":"nudge.wav","type":"3"})",
       "morvek.message",
       R"({"body":"Unknown User is nudging you","channel_id":"nudge","recipientUserId":"7",)"
       R"("roomId":"12","senderUserId":"99","serverId":"0aff","title":"Unknown User","type":"3"})"},
      {"call, with the caller's name inside the encrypted extra",
       [](PushNotificationSender *sender) {
         // Calls go to the voip token, and the caller's name shows up in the decrypted column
         // only.
         sender->sendVoIpCallPush(12, 3, targetOf(ClientType::Android, kKey));
       },
       "voip-token",
       R"({"calleeUserId":"7","callerUserId":"3","roomId":"12","serverId":"0aff","type":"4"})",
       "morvek.call",
       R"({"calleeUserId":"7","callerUserId":"3","callerUserName":"ann","roomId":"12",)"
       R"("serverId":"0aff"})"},
  };
  qsizetype count = 0;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    row.send(m_sender.get());
    // The list holds the FCM requests since the stub started, so the expected count grows by one
    // with each row and the last request is the current one.
    const QList<StubRequest> requests = settle(stub, kFcmPath, ++count);
    ASSERT_EQ(requests.size(), count);
    const QJsonObject message = messageOf(requests.last());
    EXPECT_EQ(message.value("token").toString(), row.token);
    QJsonObject data = message.value("data").toObject();
    if (row.extraKey != nullptr) {
      const QString extra = data.take(row.extraKey).toString();
      const QByteArray decrypted = decryptExtra(extra, kKey);
      EXPECT_EQ(decrypted.toStdString(), row.decrypted);
      // The decoded extra is 16 bytes longer than its text whatever the length, so nothing is
      // padded to a block size: the 94 bytes of the call row must give 110.
      EXPECT_EQ(QByteArray::fromBase64(extra.toLatin1()).size(), 16 + decrypted.size());
    }
    EXPECT_EQ(compact(data), row.data);
  }
}

TEST_F(FcmDeliveryTest, TextMessagePushLeavesOnceTheDelayHasPassed) {
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}},
                  {kFcmPath, QJsonArray{HttpsStub::reply(200, "{}")}}});
  ASSERT_TRUE(startWith(stub));
  const TextMessage message(340, 3, 12, 0, TextMessageType::Regular, TextMarkupType::TextMarkdown,
                            QStringLiteral("**hi** there"), TextMessageProperties(), kNow, kNow);
  m_sender->sendTextMessagePush(message, targetOf(ClientType::Android, kKey));
  // One millisecond before the due time of kNow + 5000, so a tick at this moment must leave the
  // entry in the queue.
  m_clock.set(kNow + 4999);
  queue()->sendPendingNotifications();
  EXPECT_FALSE(isPosting());
  ASSERT_EQ(queue()->size(), 1);

  // The queue's own tick sends it.
  m_clock.set(kNow + 5000);
  const QList<StubRequest> requests = settle(stub, kFcmPath, 1);
  ASSERT_EQ(requests.size(), 1);
  // messageOf has checked the envelope, so only the data is left to compare. The Markdown
  // asterisks must be gone from the encrypted body.
  QJsonObject data = messageOf(requests.first()).value("data").toObject();
  EXPECT_EQ(decryptExtra(data.take("morvek.message").toString(), kKey),
            R"({"body":" hi there ","channel_id":"default","recipientUserId":"7","roomId":"12",)"
            R"("serverId":"0aff","textMessageId":"340","title":"ann","type":"2"})");
  EXPECT_EQ(compact(data),
            R"({"channel_id":"default","recipientUserId":"7","roomId":"12","serverId":"0aff",)"
            R"("sound":"default","textMessageId":"340","type":"2"})");
}

// A push of a message whose turn is not committed yet joins the queue once it is, and never
// when the commit fails.
TEST_F(FcmDeliveryTest, ATextMessagePushJoinsTheQueueOnlyOnceItsTurnIsCommitted) {
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}}});
  ASSERT_TRUE(startWith(stub));
  const TextMessage message(340, 3, 12, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("hi"), TextMessageProperties(), kNow, kNow);
  TurnCommitGate &gate = TurnCommitGate::current();
  // The failed turn comes first because the queue must still be empty when the committed one
  // starts; the other way round, its leftover entry would break the first check of the second
  // pass.
  for (const bool isCommitted : {false, true}) {
    SCOPED_TRACE(isCommitted ? "committed" : "failed");
    gate.onTransactionOpened();
    m_sender->sendTextMessagePush(message, targetOf(ClientType::Android, kKey));
    // While the transaction is open the push is held outside the queue, so its delay has not begun
    // either.
    EXPECT_EQ(queue()->size(), 0);
    if (isCommitted) {
      gate.onTransactionCommitted();
    } else {
      gate.onTransactionFailed();
    }
    // The clock does not move in this test, so the committed push never falls due and can still be
    // counted here.
    EXPECT_EQ(queue()->size(), isCommitted ? 1 : 0);
  }
}

TEST_F(FcmDeliveryTest, FailuresAreLoggedAndThePushIsLost) {
  // The push-token service answers without tokens for the first rows.
  HttpsStub stub({{kServicePath, QJsonArray{HttpsStub::reply(200, "{}")}},
                  {kFcmPath, QJsonArray{HttpsStub::reply(400, R"({"error":"UNREGISTERED"})")}},
                  {"/token", QJsonArray{HttpsStub::reply(400, "{}")}}});
  ASSERT_TRUE(startWith(stub));
  {
    SCOPED_TRACE("no access tokens");
    LogCapture log;
    m_sender->sendTestPush(targetOf(ClientType::Android));
    m_sender->sendTestPush(targetOf(ClientType::iOS));
    // Without a token the sender gives up before it posts anything, so there is nothing to wait
    // for.
    EXPECT_FALSE(isPosting());
    EXPECT_EQ(log.texts(QtWarningMsg),
              (QStringList{"FCM access token is empty, cannot send push notification",
                           "APNs access token is empty, cannot send push notification"}));
  }
  // The token is handed over directly, as a fetcher would do it. It has 7200 seconds left, well
  // above the renewal margin of 600, so it does not count as running out.
  m_sender->pushTokenManager()->onPushTokensFetcherDone(
      PushTokens(PushToken(), PushToken("fcm-1", QDateTime::fromMSecsSinceEpoch(kNow + 7200000))));
  {
    SCOPED_TRACE("the service refuses the push");
    LogCapture log;
    m_sender->sendTestPush(targetOf(ClientType::Android));
    ASSERT_EQ(settle(stub, kFcmPath, 1).size(), 1);
    // The body of the reply is logged after the error text, and QDebug escapes its quotes, hence
    // the backslashes in the expected line.
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{QStringLiteral("Cannot send push notification: \"Error transferring "
                                         "%1%2 - server replied: Bad Request\" ; "
                                         "\"{\\\"error\\\":\\\"UNREGISTERED\\\"}\"")
                              .arg(stub.baseUrl(), kFcmPath)});
  }
  {
    SCOPED_TRACE("custom Android options without a project");
    // Changing the options drops both tokens and starts a fetch from the custom token address,
    // which the stub answers with 400.
    properties()->setServerPushNotificationOptions(
        pushOptions(true, false, true,
                    CustomPushOptionsForAndroid("", "app", "api", "key-1", "", "",
                                                stub.baseUrl() + QStringLiteral("/token"))));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return stub.requests().last().path == "/token" && !isFetching(); }));
    // The refused fetch leaves no token, and without one the push would stop at the token check
    // before it reached the empty project id.
    m_sender->pushTokenManager()->onFcmPushTokenFetcherDone(
        PushToken("fcm-1", QDateTime::fromMSecsSinceEpoch(kNow + 7200000)));
    // Capturing starts only now, so warnings of the refused fetch do not spoil the count of one
    // below.
    LogCapture log;
    m_sender->sendTestPush(targetOf(ClientType::Android));
    ASSERT_TRUE(test_support::waitUntil([&] { return !isPosting(); }));
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList{"Empty projectId in CustomPushOptionsForAndroid"});
    ASSERT_EQ(log.texts(QtWarningMsg).size(), 1);
    EXPECT_TRUE(log.texts(QtWarningMsg).first().startsWith("Cannot send push notification: "));
    // Still the single request from the scope before: a push without a project id never reaches
    // the stub.
    EXPECT_EQ(settle(stub, kFcmPath, 1).size(), 1);
    // Back to the service, whose empty answer must have come before the token is set.
    const qsizetype before = stub.requestCount();
    properties()->setServerPushNotificationOptions(pushOptions(true, true));
    ASSERT_TRUE(
        test_support::waitUntil([&] { return stub.requestCount() > before && !isFetching(); }));
    // The next scope needs a token to get as far as the TLS handshake.
    m_sender->pushTokenManager()->onPushTokensFetcherDone(PushTokens(
        PushToken(), PushToken("fcm-1", QDateTime::fromMSecsSinceEpoch(kNow + 7200000))));
  }
  {
    SCOPED_TRACE("a certificate nobody trusts");
    // A second stub whose CA is not added to the trusted ones, since trustCa is not called on it.
    HttpsStub untrusted({{kFcmPath, QJsonArray{HttpsStub::reply(200, "{}")}}});
    ASSERT_TRUE(untrusted.isRunning());
    // The endpoint is changed while the sender is running, and the next push already goes to the
    // new address.
    setSetting(PushServiceSettings::kFcmEndpointKey, untrusted.baseUrl());
    LogCapture log;
    m_sender->sendTestPush(targetOf(ClientType::Android));
    ASSERT_TRUE(test_support::waitUntil([&] { return !isPosting(); }));
    const QStringList criticals = log.texts(QtCriticalMsg);
    // A rejected certificate is logged twice: the SSL error as critical, then the lost push as a
    // warning.
    ASSERT_EQ(criticals.size(), 1);
    EXPECT_TRUE(criticals.first().contains("QSslError[error=")) << criticals.first().toStdString();
    ASSERT_EQ(log.texts(QtWarningMsg).size(), 1);
    EXPECT_TRUE(log.texts(QtWarningMsg).first().startsWith("Cannot send push notification: "));
    // The handshake fails before any HTTP is sent, so the access token never leaves the sender.
    EXPECT_EQ(untrusted.requestCount(), 0);
  }
}

}  // namespace
}  // namespace push_notification_sender_test
