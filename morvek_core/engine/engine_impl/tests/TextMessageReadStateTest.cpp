/*
 * Exercises how message read times are set, clamped and marked for a reader who belongs to one of
 * two rooms. The hook installed in SetUp sorts raised events into lists: updates fill the new and
 * old message sets, while created items and marked events share one sequence that shows their
 * order. Setting read times raises an update event and stamps the last-modified time. Marking as
 * read instead creates local data items, followed by a single marked event, and leaves that stamp
 * alone. A fixed clock makes the expected times exact.
 */
#include "EngineTestFixture.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemEngine.h"
#include "LogCapture.h"
#include "TextMessageEngine.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "UtcClock.h"

namespace engine_impl_test {
namespace {

constexpr qint64 kReader = 1;
constexpr qint64 kAuthor = 2;
constexpr qint64 kRoom = 10;
constexpr qint64 kOtherRoom = 11;
// The present according to the fixed clock, in milliseconds, and so the upper limit for a read
// time.
constexpr qint64 kNow = 1700000000000;

// The reader is a member of kRoom only; messages 1 to 3 are in kRoom, 50 in kOtherRoom.
class TextMessageReadStateTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    addUser(kReader);
    addUser(kAuthor);
    addRoom(kRoom);
    addRoom(kOtherRoom);
    addMember(kReader, kRoom);
    addMember(kAuthor, kRoom);
    addMember(kAuthor, kOtherRoom);
    for (qint64 id = 1; id <= 3; ++id) {
      addMessage(messageOf(id, kAuthor, kRoom));
    }
    addMessage(messageOf(50, kAuthor, kOtherRoom));
    // Assigned after the rows are added, so the lists start empty whatever the adding raises.
    m_onEvent = [this](const EngineEvent &event) {
      switch (event.type().value()) {
        case EngineEventType::TextMessagesUpdatedEngineEvent: {
          // The cast is valid only because the case label has checked the type; keep label and
          // cast type in step.
          const auto &e = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
          m_updated.append(e.textMessages());
          m_updatedOld.append(e.oldTextMessages());
          break;
        }
        case EngineEventType::LocalDataItemCreatedEngineEvent:
          m_items.append(
              static_cast<const LocalDataItemCreatedEngineEvent &>(event).localDataItem());
          m_sequence.append(QStringLiteral("item"));
          break;
        case EngineEventType::TextMessagesMarkedAsReadEngineEvent:
          m_sequence.append(QStringLiteral("marked by %1").arg(
              static_cast<const TextMessagesMarkedAsReadEngineEvent &>(event).userId()));
          break;
        default:
          break;
      }
    };
  }

  TextMessageEngine *messages() { return m_engine->textMessageEngine(); }

  // The reader's read time of the message, -1 when there is none.
  qint64 readTimeOf(qint64 textMessageId, qint64 userId = kReader) {
    // The message is fetched anew on each call, so the result shows the engine's current state.
    // The fallback is -1 because 0 is a possible read time: a negative time is stored as 0.
    const TextMessage textMessage = messages()->textMessageByTextMessageId(textMessageId);
    return textMessage.properties().textMessageReadTimestamps().userIdToReadUtcMillis().value(
        userId, -1);
  }

  // One entry per update event; the same index in m_updatedOld holds the messages as they were
  // before that event.
  QList<TextMessageSet> m_updated;
  QList<TextMessageSet> m_updatedOld;
  QList<LocalDataItem> m_items;
  QStringList m_sequence;
  FixedUtcClock m_clock{kNow};
};

TEST_F(TextMessageReadStateTest, SettingReadTimesSkipsUnknownAndForeignMessages) {
  test_support::LogCapture capture;
  // Taken before the call, to be compared with the old value that the event carries.
  const TextMessage old = messages()->textMessageByTextMessageId(1);

  // Taken in ascending id: 1, then 50, then 999.
  messages()->setTextMessageReadTimestamps(kReader, {{999, 1000}, {1, 1000}, {50, 2000}});

  // Message 50 is refused first because the reader is not in its room, then 999 because it does
  // not exist. Neither refusal keeps message 1 from being updated.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{"Cannot set read timestamp because the reader is not related to the "
                         "room in which the text message is located.",
                         "\"TextMessage not found by textMessageId=999.\""}));
  ASSERT_EQ(m_updated.size(), 1);
  EXPECT_EQ(idsText(m_updated.at(0)), "{1}");
  EXPECT_EQ(m_updatedOld.at(0), TextMessageSet(old));
  const TextMessage changed = messages()->textMessageByTextMessageId(1);
  EXPECT_EQ(m_updated.at(0), TextMessageSet(changed));
  EXPECT_EQ(readTimeOf(1), 1000);
  // The last-modified time is the clock's time, not the read time of 1000 that was passed in.
  EXPECT_EQ(changed.lastModifiedUtcMillis(), kNow);
  EXPECT_EQ(readTimeOf(50), -1);
}

TEST_F(TextMessageReadStateTest, ReadTimesAreClampedAndReplaced) {
  // A time in the future is cut to the present.
  messages()->setTextMessageReadTimestamps(kReader, {{1, kNow + 3600000}, {2, -5}, {3, 5000}});

  // The allowed range runs from 0 to the present: kNow + 3600000 becomes kNow, -5 becomes 0, and
  // 5000 lies inside and stays.
  EXPECT_EQ(readTimeOf(1), kNow);
  EXPECT_EQ(readTimeOf(2), 0);
  EXPECT_EQ(readTimeOf(3), 5000);
  // Three changed messages from one call arrive in one event.
  ASSERT_EQ(m_updated.size(), 1);
  EXPECT_EQ(idsText(m_updated.at(0)), "{1,2,3}");

  // An older time moves the reader's time back.
  messages()->setTextMessageReadTimestamps(kReader, {{3, 4000}});
  EXPECT_EQ(readTimeOf(3), 4000);
  EXPECT_EQ(m_updated.size(), 2);
}

TEST_F(TextMessageReadStateTest, NothingToSetRaisesNothing) {
  messages()->setTextMessageReadTimestamps(kReader, {});
  // The only message given is in the other room, so it is skipped and the call ends like the one
  // with an empty map.
  messages()->setTextMessageReadTimestamps(kReader, {{50, 1000}});
  EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(TextMessageReadStateTest, MarkingManyMessagesWritesBatchesOfAHundred) {
  QList<qint64> ids;
  // Ids 100 to 349 make 250 messages, which split into items of 100, 100 and 50.
  for (qint64 id = 100; id < 350; ++id) {
    addMessage(messageOf(id, kAuthor, kRoom));
    ids.append(id);
  }

  messages()->markTextMessagesAsRead(ids, kReader);

  // The marked event comes once, after the last item, not once per batch. The total of four events
  // also rules out update events, which m_sequence would not show.
  EXPECT_EQ(m_sequence, (QStringList{"item", "item", "item", "marked by 1"}));
  EXPECT_EQ(m_events.size(), 4);
  ASSERT_EQ(m_items.size(), 3);
  const qint64 readTime = m_items.at(0).dataAsTextMessagesReadTimestamps().first();
  EXPECT_EQ(readTime, kNow);
  QList<qint64> itemIds;
  for (const LocalDataItem &item : m_items) {
    EXPECT_EQ(item.dataType(), LocalDataItemDataType(
                                   LocalDataItemDataType::TextMessagesReadTimestamps));
    const QMap<qint64, qint64> times = item.dataAsTextMessagesReadTimestamps();
    for (const qint64 time : times) {
      EXPECT_EQ(time, readTime);
    }
    // QMap returns its keys in ascending order, so joining them item by item gives back the whole
    // id list only if the batches are cut in id order and no id is lost or repeated.
    itemIds.append(times.keys());
  }
  EXPECT_EQ(m_items.at(0).dataAsTextMessagesReadTimestamps().size(), 100);
  EXPECT_EQ(m_items.at(1).dataAsTextMessagesReadTimestamps().size(), 100);
  EXPECT_EQ(m_items.at(2).dataAsTextMessagesReadTimestamps().size(), 50);
  EXPECT_EQ(itemIds, ids);
  EXPECT_EQ(countRows("LOCAL_DATA_ITEM"), 3);
  EXPECT_EQ(readTimeOf(100), readTime);
  EXPECT_EQ(readTimeOf(349), readTime);
  // Marks leave the last-modified time alone.
  EXPECT_EQ(messages()->textMessageByTextMessageId(100).lastModifiedUtcMillis(), 1000);
}

TEST_F(TextMessageReadStateTest, MarkingARoomMarksOnlyWhatWasUnread) {
  messages()->setTextMessageReadTimestamps(kReader, {{2, 4000}});
  m_sequence.clear();
  // Moving the clock by 7 ms tells the new marks apart from times taken at kNow.
  m_clock.set(kNow + 7);

  messages()->markRoomTextMessagesAsRead(kRoom, kReader);

  EXPECT_EQ(m_sequence, (QStringList{"item", "marked by 1"}));
  ASSERT_EQ(m_items.size(), 1);
  // Message 2 already has a read time, so it is missing from the item and keeps its 4000.
  EXPECT_EQ(m_items.at(0).dataAsTextMessagesReadTimestamps(),
            (QMap<qint64, qint64>{{1, kNow + 7}, {3, kNow + 7}}));
  EXPECT_EQ(readTimeOf(2), 4000);
  EXPECT_EQ(readTimeOf(1), kNow + 7);
  EXPECT_EQ(readTimeOf(3), kNow + 7);
}

TEST_F(TextMessageReadStateTest, MarkingAnEmptyRoomStillRaisesTheMarkedEvent) {
  addRoom(12);
  // Room 12 has no messages, so there is nothing to write as an item; the reader is not a member
  // of it either.
  messages()->markRoomTextMessagesAsRead(12, kReader);
  EXPECT_EQ(m_sequence, (QStringList{"marked by 1"}));
  EXPECT_EQ(countRows("LOCAL_DATA_ITEM"), 0);
}

}  // namespace
}  // namespace engine_impl_test
