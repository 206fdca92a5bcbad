/*
 * Checks the text that goes into a text message push, and that no request starts when pushes are
 * off or the client type is not served. The first needs only a static function and the engine's
 * users. The second runs a sender against a local HTTPS stub: addresses go into the settings
 * before the sender is built, and tokens are fetched before the first push. Whether a push went
 * out is read from the poster's open replies right after the call, so an earlier post must have
 * ended by then.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "PushDeliveryFixture.h"

namespace push_notification_sender_test {
namespace {

using push_notification_sender_impl::PushNotificationSenderImpl;
using push_test::HttpsStub;
using test_support::LogCapture;

class PushNotificationSenderTest : public PushDeliveryTest {
 protected:
  // Changes the push options and waits for the tokens that the change fetches anew.
  bool setOptions(HttpsStub &stub, bool android, bool ios) {
    // Read before the change, so that the request it triggers counts as new. With both platforms
    // off no fetch starts, and this helper would wait in vain.
    const qsizetype before = stub.requestCount();
    properties()->setServerPushNotificationOptions(pushOptions(android, ios));
    return test_support::waitUntil([&] { return stub.requestCount() > before && !isFetching(); });
  }
};

TEST_F(PushNotificationSenderTest, BodyOfATextMessagePush) {
  const QString longPlain(300, QLatin1Char('x'));
  const struct {
    const char *label;
    TextMarkupType markup;
    QString text;
    QString body;
  } rows[] = {
      {"Markdown: tags and the final line break become blanks", TextMarkupType::TextMarkdown,
       "**one** two", " one two "},
      {"HTML of tags only: one blank, not the raw text", TextMarkupType::TextHtml, "<b></b><i></i>",
       " "},
      {"empty Markdown falls back to the raw text", TextMarkupType::TextMarkdown, "", ""},
      {"code as it stands", TextMarkupType::TextCode, "<b>x</b>", "<b>x</b>"},
      {"plain text is cut to 256", TextMarkupType::TextPlain, longPlain, longPlain.left(256)},
      {"mentions are rendered after the cut, which shortened the id", TextMarkupType::TextPlain,
       QString(249, QLatin1Char('x')) + "@user#33", QString(249, QLatin1Char('x')) + "@ann"},
      {"no half character at the cut", TextMarkupType::TextPlain,
       QString(255, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80"),
       QString(255, QLatin1Char('x'))},
  };
  // The limit counts UTF-16 units. 249 x's and "@user#33" make 257, so the cut leaves "@user#3",
  // which is then rendered as user 3, "@ann". 255 x's and an emoji, a surrogate pair, also make
  // 257; the cut would split the pair, so the emoji goes entirely.
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    const TextMessage message(1, 3, 12, 0, TextMessageType::Regular, row.markup, row.text,
                              TextMessageProperties(), kNow, kNow);
    EXPECT_EQ(
        PushNotificationSenderImpl::textMessagePushBody(m_engine.get(), message).toStdString(),
        row.body.toStdString());
  }
}

// With tokens at hand, a push that is routed at all posts a request at once.
TEST_F(PushNotificationSenderTest, NoRequestWhilePushesAreOffOrTheTargetIsNotServed) {
  HttpsStub stub({{kServicePath, QJsonArray{tokensReply()}}});
  ASSERT_TRUE(stub.isRunning());
  stub.trustCa();
  setSetting(PushServiceSettings::kFcmEndpointKey, stub.baseUrl());
  setSetting(PushServiceSettings::kApnsProductionEndpointKey, stub.baseUrl());
  ASSERT_TRUE(startSender(stub));
  const TextMessage message(340, 3, 12, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QStringLiteral("hi"), TextMessageProperties(), kNow, kNow);

  // The positive case: it shows that isPosting() sees a request as soon as the call returns, which
  // gives the negative checks below their meaning.
  m_sender->sendTestPush(targetOf(ClientType::Android));
  EXPECT_TRUE(isPosting());
  ASSERT_TRUE(test_support::waitUntil([&] { return !isPosting(); }));

  {
    SCOPED_TRACE("desktop and web sessions");
    LogCapture log;
    for (ClientType clientType : {ClientType::Windows, ClientType::Web}) {
      m_sender->sendTestPush(targetOf(clientType));
      m_sender->sendNudgePush(3, 12, targetOf(clientType));
      m_sender->sendVoIpCallPush(12, 3, targetOf(clientType));
    }
    EXPECT_FALSE(isPosting());
    // Such sessions are skipped silently, without a log line.
    EXPECT_TRUE(log.isEmpty());
  }
  {
    SCOPED_TRACE("queued while Android was on, due after it went off");
    m_sender->sendTextMessagePush(message, targetOf(ClientType::Android));
    ASSERT_TRUE(setOptions(stub, false, true));
    // The delay runs on the fixed clock, so moving it five seconds makes the queued push due. The
    // tokens last two hours and stay valid.
    m_clock.set(kNow + 5000);
    queue()->sendPendingNotifications();
    // The entry leaves the queue without being posted: it is dropped, not kept until Android is on
    // again.
    EXPECT_EQ(queue()->size(), 0);
    EXPECT_FALSE(isPosting());
  }
  {
    SCOPED_TRACE("an iOS session while only Android is on");
    ASSERT_TRUE(setOptions(stub, true, false));
    m_sender->sendTestPush(targetOf(ClientType::iOS));
    EXPECT_FALSE(isPosting());
  }
  {
    SCOPED_TRACE("pushes off for both platforms");
    // Set directly, because no token fetch follows that setOptions() could wait for.
    properties()->setServerPushNotificationOptions(pushOptions(false, false));
    LogCapture log;
    m_sender->sendTextMessagePush(message, targetOf(ClientType::Android));
    m_sender->sendNudgePush(3, 12, targetOf(ClientType::Android));
    m_sender->sendVoIpCallPush(12, 3, targetOf(ClientType::Android));
    m_sender->sendTestPush(targetOf(ClientType::Android));
    // With pushes already off, the text message is not even queued, unlike the one above.
    EXPECT_EQ(queue()->size(), 0);
    EXPECT_FALSE(isPosting());
    EXPECT_TRUE(log.isEmpty());
  }
}

}  // namespace
}  // namespace push_notification_sender_test
