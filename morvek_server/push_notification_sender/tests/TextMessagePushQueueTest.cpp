/*
 * Checks when queued pushes leave and which events remove them first. Each test puts payload and
 * target pairs into the queue, moves a fixed clock and calls the tick by hand, so no real time
 * passes. A recording client takes the place of the delivery and turns each push into a string
 * such as "100:2:a". Changes reach the queue as engine events, first emitted directly with chosen
 * contents, then raised by the engine's own read and delete operations.
 */
#include <gmock/gmock.h>

#include "GreenTimer.h"
#include "PushEngineFixture.h"
#include "PushNotificationTarget.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagePushPayload.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserEngine.h"
#include "MonotonicClock.h"
#include "UtcClock.h"
#include "impl/PushNotificationClient.h"
#include "impl/TextMessagePushQueue.h"

namespace push_notification_sender_test {
namespace {

using push_notification_sender_impl::PushNotificationClient;
using push_notification_sender_impl::TextMessagePushQueue;

constexpr qint64 kNow = 1800000000000;

// Stands in for the delivery: keeps (message id, recipient, device token) of each push.
class RecordingClient : public PushNotificationClient {
 public:
  RecordingClient() : PushNotificationClient(nullptr, nullptr, nullptr) {}

  void sendTextMessagePush(const TextMessagePushPayload &payload,
                           const PushNotificationTarget &target) override {
    sent.append(QStringLiteral("%1:%2:%3")
                    .arg(payload.textMessageId())
                    .arg(payload.recipientUserId())
                    .arg(target.clientDeviceToken()));
  }

  QStringList sent;
};

PushNotificationTarget targetOf(qint64 userId, const QString &deviceToken) {
  return PushNotificationTarget("server", userId, ClientType::Android, deviceToken, QString(),
                                false, QByteArray());
}

// Builds message 100 or 101 as the update event carries it: each listed reader gets a read
// timestamp, and an empty list gives a message that nobody has read. Passing one with readers as
// the new version and one without as the old makes those readers newly recorded.
TextMessage messageReadBy(qint64 textMessageId, const QList<qint64> &readers) {
  TextMessageReadTimestamps timestamps;
  for (qint64 reader : readers) {
    timestamps.setReadTimestamp(reader, kNow);
  }
  TextMessageProperties properties;
  properties.setTextMessageReadTimestamps(timestamps);
  return TextMessage(textMessageId, 1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                     QStringLiteral("text"), properties, kNow, kNow);
}

// The queue holds raw pointers to the engine and the client, so it is created after the base has
// set up the engine.
class TextMessagePushQueueTest : public PushEngineTest {
 protected:
  void SetUp() override {
    PushEngineTest::SetUp();
    m_queue = std::make_unique<TextMessagePushQueue>(m_engine.get(), &m_client, nullptr);
  }
  void TearDown() override {
    // The queue goes first, while the engine it was given still exists.
    m_queue.reset();
    PushEngineTest::TearDown();
  }

  void enqueue(qint64 textMessageId, qint64 recipientUserId, const QString &deviceToken) {
    m_queue->enqueue(
        TextMessagePushPayload("server", recipientUserId, "Ann", "text", 10, textMessageId),
        targetOf(recipientUserId, deviceToken));
  }

  // The pushes the tick at `millis` sends.
  QStringList tickAt(qint64 millis) {
    m_clock.set(millis);
    // Cleared before the tick so that the result holds this tick's pushes alone, not those of
    // earlier ones.
    m_client.sent.clear();
    m_queue->sendPendingNotifications();
    return m_client.sent;
  }

  // The delays run on the monotonic clock; the wall clock stays at the messages' times.
  FixedMonotonicClock m_clock{kNow};
  FixedUtcClock m_wall{kNow};
  RecordingClient m_client;
  std::unique_ptr<TextMessagePushQueue> m_queue;
};

TEST_F(TextMessagePushQueueTest, EachPushWaitsItsOwnDelay) {
  // The tick runs all the time, also while the queue is empty.
  const auto timers = m_queue->findChildren<GreenTimer *>();
  // The timer is found as a child of the queue. It is only inspected here; the ticks below are
  // direct calls.
  ASSERT_EQ(timers.size(), 1);
  EXPECT_TRUE(timers.first()->isActive());
  EXPECT_EQ(timers.first()->interval(), 500);
  EXPECT_TRUE(tickAt(kNow).isEmpty());

  enqueue(100, 2, "a");
  m_clock.set(kNow + 3000);
  enqueue(101, 2, "a");
  // Steps of the wall clock move no due time.
  m_wall.set(kNow + 2 * 3600 * 1000);
  // The delay is 5000 ms and its end is inclusive: message 100, queued at +0, stays at +4999 and
  // leaves at +5000.
  EXPECT_TRUE(tickAt(kNow + 4999).isEmpty());
  m_wall.set(kNow - 2 * 3600 * 1000);
  EXPECT_EQ(tickAt(kNow + 5000), QStringList{"100:2:a"});
  // Message 101 was queued at +3000 and is due at +8000. The tick at +9000 shows that a late tick
  // still sends it.
  EXPECT_TRUE(tickAt(kNow + 7999).isEmpty());
  EXPECT_EQ(tickAt(kNow + 9000), QStringList{"101:2:a"});
  EXPECT_EQ(m_queue->size(), 0);

  // Entries due at once leave in the order of their due times.
  m_clock.set(kNow + 10000);
  enqueue(102, 2, "a");
  m_clock.set(kNow + 10001);
  enqueue(103, 3, "b");
  // Message 102 is due at +15000 and 103 at +15001, so one late tick sends both, the earlier due
  // time first.
  EXPECT_EQ(tickAt(kNow + 20000), (QStringList{"102:2:a", "103:3:b"}));
  // Of one due time the newest leaves first.
  enqueue(104, 2, "a");
  enqueue(105, 2, "a");
  // The previous tick left the clock at +20000, so both entries are due at +25000.
  EXPECT_EQ(tickAt(kNow + 30000), (QStringList{"105:2:a", "104:2:a"}));
}

TEST_F(TextMessagePushQueueTest, ReadingCancelsOnlyTheReadersPushesAndDeletingCancelsAll) {
  // Each row applies one change to the same four pending pushes: message 100 to user 2 on two
  // devices, 101 to user 2, and 100 to user 3. `sent` lists the pushes that must survive it.
  const struct {
    const char *label;
    std::function<void(Engine *)> change;
    QStringList sent;
  } rows[] = {
      {"read by user 2 on both sessions",
       [](Engine *engine) {
         // Recording user 2 as a reader of 100 removes both of that user's device entries for it.
         // User 9 has nothing queued, and user 2's push for 101 stays.
         emit engine->engineEvent(TextMessagesUpdatedEngineEvent(
             TextMessageSet(messageReadBy(100, {2, 9})), TextMessageSet(messageReadBy(100, {}))));
       },
       {"101:2:a", "100:3:c"}},
      {"an edit that records no reader",
       [](Engine *engine) {
         emit engine->engineEvent(TextMessagesUpdatedEngineEvent(
             TextMessageSet(messageReadBy(100, {})), TextMessageSet(messageReadBy(100, {}))));
       },
       {"100:2:a", "100:2:b", "101:2:a", "100:3:c"}},
      {"a reader of another message",
       [](Engine *engine) {
         // User 3 reads 101 but waits only for a push of 100, so the message id and the reader
         // must both match for an entry to go.
         emit engine->engineEvent(TextMessagesUpdatedEngineEvent(
             TextMessageSet(messageReadBy(101, {3})), TextMessageSet(messageReadBy(101, {}))));
       },
       {"100:2:a", "100:2:b", "101:2:a", "100:3:c"}},
      {"marked as read by the other event",
       [](Engine *engine) { emit engine->engineEvent(TextMessagesMarkedAsReadEngineEvent(2)); },
       {"100:2:a", "100:2:b", "101:2:a", "100:3:c"}},
      {"deleted",
       [](Engine *engine) {
         // A deletion ignores the recipient: the entries of users 2 and 3 for message 100 all go.
         emit engine->engineEvent(TextMessageDeletedEngineEvent(messageReadBy(100, {})));
       },
       {"101:2:a"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    m_clock.set(kNow);
    enqueue(100, 2, "a");
    enqueue(100, 2, "b");
    enqueue(101, 2, "a");
    m_clock.set(kNow + 1);
    enqueue(100, 3, "c");
    // One millisecond before the first entries are due, so the change meets all four still
    // pending.
    m_clock.set(kNow + 4999);
    row.change(m_engine.get());
    // User 3's entry was queued at +1 and is due at +5001, the first tick time at which all four
    // can leave.
    QStringList sent = tickAt(kNow + 5001);
    // Entries of one due time leave newest first; only the set matters here.
    std::sort(sent.begin(), sent.end());
    QStringList expected = row.sent;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sent, expected);
    // An empty queue also keeps one row's entries out of the next.
    EXPECT_EQ(m_queue->size(), 0);
  }
}

// The engine's own changes: reading raises the update that cancels, deleting the one that drops.
TEST_F(TextMessagePushQueueTest, TheEnginesReadAndDeleteReachTheQueue) {
  // Both users must exist before the private room that joins them, and the room before its
  // messages.
  for (qint64 userId : {2, 3}) {
    m_engine->userEngine()->createUser(User(userId, QStringLiteral("user%1").arg(userId), "hash",
                                            UserStatus::Active, false, UserProperties(), 1, 1));
  }
  m_engine->roomEngine()->createPrivateRoom(2, 3);
  const qint64 roomId = m_engine->roomEngine()->findPrivateRoomByUserIds(2, 3).roomId();
  m_engine->textMessageEngine()->createTextMessage(
      TextMessage(100, 2, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, "text",
                  TextMessageProperties(), kNow, kNow));
  m_engine->textMessageEngine()->createTextMessage(
      TextMessage(101, 2, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, "text",
                  TextMessageProperties(), kNow, kNow));
  enqueue(100, 3, "a");
  enqueue(101, 3, "a");
  enqueue(101, 2, "b");

  m_engine->textMessageEngine()->setTextMessageReadTimestamps(3, {{100, kNow}});
  // User 3's read of 100 removes one of three entries; the two for message 101 remain, one per
  // recipient.
  EXPECT_EQ(m_queue->size(), 2);
  m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(101);
  // Deleting 101 removes both at once, without waiting for a tick.
  EXPECT_EQ(m_queue->size(), 0);
  EXPECT_TRUE(tickAt(kNow + 5000).isEmpty());
}

}  // namespace
}  // namespace push_notification_sender_test
