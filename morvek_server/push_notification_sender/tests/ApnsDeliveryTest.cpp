/*
 * Sends iOS pushes through the real sender to a local HTTP/2 stub and checks the requests that
 * arrive. A table runs a test push, a nudge, a text message and a call one after another over the
 * same sender and stub, so the request count and the clock carry over from row to row. For each
 * row the test compares path, headers, readable JSON and, where a key is given, the decrypted
 * extra.
 */
#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QSet>

#include "PushDeliveryFixture.h"

namespace push_notification_sender_test {
namespace {

using push_test::HttpsStub;
using push_test::StubRequest;

class ApnsDeliveryTest : public PushDeliveryTest {};

// The stub speaks HTTP/2 only, as APNs does, and serves the push-token service too; the sandbox
// lives under a path of its own.
TEST_F(ApnsDeliveryTest, IosPushesReachApnsOverHttp2) {
  const QJsonArray accepted{HttpsStub::reply(200, "")};
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}},
                  {"/3/device/dev-token", accepted},
                  {"/3/device/voip-token", accepted},
                  {"/sandbox/3/device/dev-token", accepted}},
                 HttpsStub::Protocol::Http2Only);
  ASSERT_TRUE(stub.isRunning());
  // The sender checks certificates, so without the stub's CA the TLS handshake would fail and no
  // push would arrive.
  stub.trustCa();
  setSetting(PushServiceSettings::kApnsProductionEndpointKey, stub.baseUrl());
  setSetting(PushServiceSettings::kApnsSandboxEndpointKey, stub.baseUrl() + "/sandbox");
  // The alert rows expect exactly this topic, and the call row expects it with .voip appended.
  setSetting(PushServiceSettings::kApnsTopicKey, QStringLiteral("com.example.chat"));
  ASSERT_TRUE(startSender(stub));

  // The notification column holds what remains of the body once the extra is taken out. Both JSON
  // columns list their keys alphabetically, since QJsonObject writes them in that order. A null
  // extraKey marks a row without encryption.
  const struct {
    const char *label;
    std::function<void()> send;
    const char *path;
    const char *pushType;
    const char *topic;
    const char *notification;
    const char *extraKey;
    const char *decrypted;
  } rows[] = {
      {"test push, no key", [this] { m_sender->sendTestPush(targetOf(ClientType::iOS)); },
       "/3/device/dev-token", "alert", "com.example.chat",
       R"({"aps":{"alert":{"body":"Test Push Notification","title":"Morvek"},)"
       R"("mutable-content":1,"sound":"default"},"recipientUserId":"7","serverId":"0aff",)"
       R"("type":"1"})",
       nullptr, nullptr},
      {"nudge to a development build",
       [this] { m_sender->sendNudgePush(3, 12, targetOf(ClientType::iOS, kKey, false)); },
       "/sandbox/3/device/dev-token", "alert", "com.example.chat",
       R"({"aps":{"alert":{"body":"Someone is nudging you","title":"Morvek"},)"
       R"("mutable-content":1,"sound":"nudge.wav"},"recipientUserId":"7","roomId":"12",)"
       R"("senderUserId":"3","serverId":"0aff","type":"3"})",
       "morvek.message",
       R"({"body":"ann is nudging you","recipientUserId":"7","roomId":"12","senderUserId":"3",)"
       R"("serverId":"0aff","title":"ann","type":"3"})"},
      {"text message, once its delay has passed",
       [this] {
         // The readable part only says that there is a new message. The sender's name and the
         // text, here without its HTML tags, may appear in the encrypted extra alone.
         m_sender->sendTextMessagePush(
             TextMessage(340, 3, 12, 0, TextMessageType::Regular, TextMarkupType::TextHtml,
                         QStringLiteral("<b>hi</b>"), TextMessageProperties(), kNow, kNow),
             targetOf(ClientType::iOS, kKey));
         // With the default delay of 5000 ms the entry is due at exactly kNow + 5000, and the
         // queue sends what is due at the current moment. The direct call saves waiting for a
         // tick.
         m_clock.set(kNow + 5000);
         queue()->sendPendingNotifications();
       },
       "/3/device/dev-token", "alert", "com.example.chat",
       R"({"aps":{"alert":{"body":"You have a new message","title":"Morvek"},)"
       R"("mutable-content":1,"sound":"default"},"recipientUserId":"7","roomId":"12",)"
       R"("serverId":"0aff","textMessageId":"340","type":"2"})",
       "morvek.message",
       R"({"body":" hi ","recipientUserId":"7","roomId":"12","serverId":"0aff",)"
       R"("textMessageId":"340","title":"ann","type":"2"})"},
      {"call: no alert, and no caller name even encrypted",
       [this] { m_sender->sendVoIpCallPush(12, 3, targetOf(ClientType::iOS, kKey)); },
       "/3/device/voip-token", "voip", "com.example.chat.voip",
       R"({"calleeUserId":"7","callerUserId":"3","roomId":"12","serverId":"0aff","type":"4"})",
       "morvek.call", R"({"calleeUserId":"7","callerUserId":"3","roomId":"12","serverId":"0aff"})"},
  };
  const QRegularExpression uuid(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
  QSet<QString> apnsIds;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // The count already includes the token request and the earlier rows, so each row measures from
    // its own baseline.
    const qsizetype before = stub.requestCount();
    row.send();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return stub.requestCount() > before && !isPosting(); }, 60000));
    // Exactly one new request guarantees that the last one belongs to this row.
    ASSERT_EQ(stub.requestCount(), before + 1);
    const StubRequest request = stub.requests().last();
    EXPECT_EQ(request.protocol, "h2");
    EXPECT_EQ(request.headers.value(":method").toString(), "POST");
    EXPECT_EQ(request.headers.value(":scheme").toString(), "https");
    EXPECT_EQ(request.path, row.path);
    EXPECT_EQ(request.headers.value("content-type").toString(), "application/json");
    EXPECT_EQ(request.headers.value("authorization").toString(), "bearer apns-1");
    EXPECT_EQ(request.headers.value("apns-push-type").toString(), row.pushType);
    EXPECT_EQ(request.headers.value("apns-expiration").toString(), "0");
    EXPECT_EQ(request.headers.value("apns-priority").toString(), "10");
    EXPECT_EQ(request.headers.value("apns-topic").toString(), row.topic);
    const QString apnsId = request.headers.value("apns-id").toString();
    EXPECT_TRUE(uuid.match(apnsId).hasMatch()) << apnsId.toStdString();
    apnsIds.insert(apnsId);
    QJsonObject notification = jsonOf(request.body);
    // take removes the extra, whose ciphertext cannot be compared as fixed text, so the rest can
    // be matched exactly. An extra in a row that expects none would stay in and fail that match.
    if (row.extraKey != nullptr) {
      EXPECT_EQ(decryptExtra(notification.take(row.extraKey).toString(), kKey).toStdString(),
                row.decrypted);
    }
    EXPECT_EQ(compact(notification), row.notification);
  }
  // A set drops duplicates, so four rows give a size of four only when no apns-id was used twice.
  EXPECT_EQ(apnsIds.size(), std::size(rows));
}

}  // namespace
}  // namespace push_notification_sender_test
