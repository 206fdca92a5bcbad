/*
 * Checks the text message engine's read calls against one small fixed set of rooms, members and
 * messages. SetUp plants it through the fixture's helpers, and the tests ask for single messages,
 * discussions, messages visible to a user, meetings and lists, comparing mostly ids. Ids rise in
 * the order of planting, so the previous or last message can be told from the ids alone. Changing
 * the set in SetUp shifts the expected values of nearly all tests here.
 */
#include "DateTimeDuration.h"
#include "DomainEngineTestFixture.h"
#include "LogCapture.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"

namespace engine_impl_test {
namespace {

// Room 10 (members 1 and 2): top-level 1 by user 1, replies 2 (user 2) and 4 (user 1) to it,
// top-level 3 by user 2, reply 5 (user 2) to 3. Room 20 (members 1 and 3): top-level 6 by
// user 3, reply 7 (user 1) to it.
class TextMessageQueriesTest : public DomainEngineTest {
 protected:
  // Users and rooms come before the memberships that join them, and a parent before its replies.
  // User 3 is not in room 10 and user 2 not in room 20, which the tests of visibility depend on.
  void SetUp() override {
    DomainEngineTest::SetUp();
    for (const qint64 userId : {1, 2, 3}) {
      addUser(userId);
    }
    addRoom(10);
    addRoom(20);
    addMember(1, 10);
    addMember(2, 10);
    addMember(1, 20);
    addMember(3, 20);
    addMessage(messageOf(1, 1, 10));
    addMessage(messageOf(2, 2, 10, 1));
    addMessage(messageOf(3, 2, 10));
    addMessage(messageOf(4, 1, 10, 1));
    addMessage(messageOf(5, 2, 10, 3));
    addMessage(messageOf(6, 3, 20));
    addMessage(messageOf(7, 1, 20, 6));
    m_textMessages = m_engine->textMessageEngine();
  }

  // Turns the null message into 0, an id no planted message has, so a table row can expect
  // "nothing" as a number.
  static qint64 idOf(const TextMessage &textMessage) {
    return textMessage.isNull() ? 0 : textMessage.textMessageId();
  }

  TextMessageEngine *m_textMessages = nullptr;
};

TEST_F(TextMessageQueriesTest, SingleMessageLookUpsByRule) {
  // Previous means the next lower id in the same room, replies included: before 3 comes reply 2,
  // while before 6 there is nothing, because 5 belongs to room 10. The discussion look-up takes
  // the user first and the top-level message second, and prefers the user's newest reply to the
  // top-level message: user 1 wrote both 1 and 4 and gets 4.
  const struct {
    const char *label;
    // Run in the loop below and not while the table is built, so a failure falls under its row's
    // trace.
    std::function<TextMessage()> lookUp;
    qint64 textMessageId;  // 0: the null message
  } rows[] = {
      {"previous of the oldest",
       [&] { return m_textMessages->previousTextMessageByTextMessageId(1); }, 0},
      {"previous of a top-level message is a reply",
       [&] { return m_textMessages->previousTextMessageByTextMessageId(3); }, 2},
      {"previous of a reply",
       [&] { return m_textMessages->previousTextMessageByTextMessageId(2); }, 1},
      {"previous skips other rooms",
       [&] { return m_textMessages->previousTextMessageByTextMessageId(6); }, 0},
      {"previous of an unknown id",
       [&] { return m_textMessages->previousTextMessageByTextMessageId(99); }, 0},
      {"last of the room counts replies",
       [&] { return m_textMessages->lastTextMessageByRoomId(10); }, 5},
      {"last of an empty room", [&] { return m_textMessages->lastTextMessageByRoomId(30); }, 0},
      {"last of the user in the room",
       [&] { return m_textMessages->lastTextMessageByUserIdAndRoomId(1, 10); }, 4},
      {"last top-level of the room",
       [&] { return m_textMessages->lastTopLevelTextMessageByRoomId(10); }, 3},
      {"last top-level of the user",
       [&] { return m_textMessages->lastTopLevelTextMessageByUserIdAndRoomId(1, 10); }, 1},
      {"last top-level of a user who only replied",
       [&] { return m_textMessages->lastTopLevelTextMessageByUserIdAndRoomId(1, 20); }, 0},
      {"discussion: the user's newest reply",
       [&] { return m_textMessages->lastDiscussionTextMessageByUserId(1, 1); }, 4},
      {"discussion: a reply before the top-level message",
       [&] { return m_textMessages->lastDiscussionTextMessageByUserId(2, 3); }, 5},
      {"discussion: the top-level message when its writer never replied",
       [&] { return m_textMessages->lastDiscussionTextMessageByUserId(3, 6); }, 6},
      {"discussion: a user who took no part",
       [&] { return m_textMessages->lastDiscussionTextMessageByUserId(3, 1); }, 0},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(idOf(row.lookUp()), row.textMessageId);
  }
}

TEST_F(TextMessageQueriesTest, DiscussionIdsAndUsersOfATopLevelMessage) {
  // The top-level message is not part of its own discussion ids: 1 has replies 2 and 4, and just
  // these come back.
  EXPECT_EQ(m_textMessages->discussionTextMessageIdsByTopLevelTextMessageId(1).list(),
            (QList<qint64>{2, 4}));
  EXPECT_EQ(m_textMessages->discussionTextMessageIdsByTopLevelTextMessageId(6).list(),
            QList<qint64>{7});
  // The repliers only; user 1 wrote message 1 and replied too.
  EXPECT_EQ(m_textMessages->discussionUserIdsByTopLevelTextMessageId(1).list(),
            (QList<qint64>{1, 2}));
  EXPECT_EQ(m_textMessages->discussionUserIdsByTopLevelTextMessageId(3).list(),
            (QList<qint64>{2}));

  test_support::LogCapture capture;
  // A reply or an unknown id gives an empty result and a critical line, not the discussion that
  // the reply belongs to.
  EXPECT_TRUE(m_textMessages->discussionTextMessageIdsByTopLevelTextMessageId(2).isEmpty());
  EXPECT_TRUE(m_textMessages->discussionUserIdsByTopLevelTextMessageId(99).isEmpty());
  EXPECT_TRUE(m_textMessages->lastDiscussionTextMessageByUserId(2, 4).isNull());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{"\"Top level TextMessage expected by textMessageId=2.\"",
                         "\"TextMessage not found by textMessageId=99.\"",
                         "\"Top level TextMessage expected by textMessageId=4.\""}));
}

TEST_F(TextMessageQueriesTest, MessagesByIdsKeepOnlyTheUsersRooms) {
  // Id 99 is not stored and is dropped without failing the others.
  const FlatSet<qint64> ids({1, 5, 6, 99});
  EXPECT_EQ(idsText(m_textMessages->textMessagesByTextMessageIdsAndUserId(ids, 1)), "{1,5,6}");
  EXPECT_EQ(idsText(m_textMessages->textMessagesByTextMessageIdsAndUserId(ids, 2)), "{1,5}");
  // After leaving room 10.
  m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(1, 10);
  // Membership decides, not authorship: user 1 wrote message 1 but no longer sees it after leaving
  // room 10.
  EXPECT_EQ(idsText(m_textMessages->textMessagesByTextMessageIdsAndUserId(ids, 1)), "{6}");
}

TEST_F(TextMessageQueriesTest, MeetingsOfTheUsersRoomsByStartTime) {
  // All meetings are sent by user 1, so that what user 2 gets depends on the room and not on the
  // sender.
  const auto addMeeting = [&](qint64 textMessageId, qint64 roomId, qint64 startUtcMillis) {
    TextMessageProperties properties;
    properties.setDateTimeDuration(DateTimeDuration(startUtcMillis, 60000));
    addMessage(TextMessage(textMessageId, 1, roomId, 0, TextMessageType::Meeting,
                           TextMarkupType::TextPlain, "meeting", properties, 1000, 1000));
  };
  addMeeting(10, 10, 5000);
  addMeeting(11, 20, 3000);
  addMeeting(12, 10, 4000);
  // The start times 5000, 3000 and 4000 for 10, 11 and 12 are out of step with the ids, so an
  // order by id would give 10, 11, 12 and fail.
  EXPECT_EQ(m_textMessages->meetingTextMessageIdsByUserId(1), (QList<qint64>{11, 12, 10}));
  EXPECT_EQ(m_textMessages->meetingTextMessageIdsByUserId(2), (QList<qint64>{12, 10}));
  addUser(4);
  // User 4 exists but is a member of no room.
  EXPECT_TRUE(m_textMessages->meetingTextMessageIdsByUserId(4).isEmpty());
  EXPECT_EQ(idsText(m_textMessages->textMessagesByRoomIdsAndTextMessageType(
                FlatSet<qint64>({20}), TextMessageType::Meeting)),
            "{11}");
}

TEST_F(TextMessageQueriesTest, ForwardedReadsAnswerAsTheStorageDoes) {
  EXPECT_EQ(m_textMessages->textMessageCount(), 7);
  // Each sender appears once, although the two wrote five messages in the room.
  EXPECT_EQ(m_textMessages->senderUserIdsByRoomId(10).list(), (QList<qint64>{1, 2}));
  EXPECT_EQ(m_textMessages->textMessageIdToLastModifiedByRoomId(10).map().keys(),
            (QList<qint64>{1, 2, 3, 4, 5}));
  // Both ends of the range are included.
  EXPECT_EQ(m_textMessages->textMessageIdToLastModifiedByRoomIdAndRange(10, EntityIdRange(2, 4))
                .map()
                .keys(),
            (QList<qint64>{2, 3, 4}));
  const DiscussionChart chart = m_textMessages->textMessageTreeByRoomId(10);
  EXPECT_EQ(chart.topLevelTextMessageIds().list(), (QList<qint64>{1, 3}));
  // Messages 3, 4 and 5 follow message 2; with a limit of 2 the newest two are expected, not the
  // two nearest to 2.
  EXPECT_EQ(idsText(m_textMessages->textMessagesByRoomIdAfterTextMessageId(10, 2, 2)), "{4,5}");
  EXPECT_EQ(idsText(m_textMessages->discussionTextMessagesAfter(10, 1, 2, 5)), "{4}");
  // Parent 0 asks for top-level messages: before 3 there are 1 and 2, and 2 is left out as a
  // reply.
  EXPECT_EQ(idsText(m_textMessages->discussionTextMessagesBefore(10, 0, 3, 5)), "{1}");
  // The expected value is the DAO's own answer, so this checks that the engine passes it on
  // unchanged, not how it is computed.
  EXPECT_EQ(m_textMessages->textMessageSummaryChecksumByRoomId(10, 2),
            m_storage->textMessageDao()->selectTextMessagePagesByRoomId(10, 2));
}

}  // namespace
}  // namespace engine_impl_test
