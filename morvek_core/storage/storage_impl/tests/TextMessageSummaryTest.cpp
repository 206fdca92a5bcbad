/*
 * Checks the message store's derived views of one small data set: unread summaries, read marks,
 * last-modified maps with their checksum, reply trees, id ranges of a time range, and issue
 * charts. The fixture writes users, rooms and memberships, and each test then adds its own
 * messages and compares whole results, so a surplus entry fails as surely as a missing one.
 * Messages built here carry a last-modified time one millisecond after their creation time, which
 * the expected values rely on.
 */
#include "RoomDao.h"
#include "StorageTestUtil.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

using namespace storage_impl_test;

namespace {

// SHA-1 of empty input, and the page-list checksum of one page holding (1, 100), (2, 200),
// (3, 300): SHA-1 over the page's SHA-1 of the little-endian pairs (python3 hashlib).
const QByteArray kNoMessagesDigest =
    QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709");
// Depends on the ids, the times and their order within the page, so the test that compares with it
// must produce exactly those three pairs.
const QByteArray kOnePageChecksum =
    QByteArray::fromHex("ef6e174d7a6aa373a1ff4a43cc014b857f2bebe3");

// Users 1-3, rooms 10-12; users 1 and 2 are members of 10 and 11, user 3 of nothing.
class TextMessageSummaryTest : public StorageTest {
 protected:
  // The base set-up comes first because the rows below are written through m_storage. Room 12
  // stays without members, and user 3 without rooms, to give the tests their negative cases.
  void SetUp() override {
    StorageTest::SetUp();
    for (qint64 id = 1; id <= 3; ++id) {
      m_storage->userDao()->insertOrReplaceUser(userOf(id, QStringLiteral("u%1").arg(id)));
    }
    for (qint64 roomId : {10, 11, 12}) {
      m_storage->roomDao()->insertOrReplaceRoom(roomOf(roomId));
    }
    for (qint64 userId : {1, 2}) {
      for (qint64 roomId : {10, 11}) {
        m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
            UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
      }
    }
  }
  TextMessageDao *messages() { return m_storage->textMessageDao(); }
  // User 1 is the author of each message made here. A parentId of 0 makes a top-level message, any
  // other value a reply.
  void insert(qint64 id, qint64 roomId, qint64 parentId = 0, qint64 createdUtcMillis = 1000) {
    messages()->insertTextMessage(messageOf(id, 1, roomId, parentId, createdUtcMillis));
  }
  // Gives -1 when the user has no read mark on the message, which keeps "unread" apart from a
  // stored time of 0.
  qint64 readTimeOf(qint64 textMessageId, qint64 userId) {
    return messages()
        ->selectTextMessageByTextMessageId(textMessageId)
        .properties()
        .textMessageReadTimestamps()
        .userIdToReadUtcMillis()
        .value(userId, -1);
  }
};

}  // namespace

TEST_F(TextMessageSummaryTest, UnreadSummaryGroupsUnreadMessagesOfTheUsersRooms) {
  insert(1, 10);
  insert(2, 10);
  insert(3, 11);
  insert(4, 12);  // user 1 is no member here
  // Leaves user 1 with message 2 in room 10 and nothing unread in room 11.
  messages()->markTextMessagesAsRead({1, 3}, 1, 5000);

  const UnreadTextMessagesSummary summary =
      messages()->selectTextMessagePropertiesForRoomsOfUser(1);
  EXPECT_FALSE(summary.isNull());
  EXPECT_EQ(summary.userId(), 1);
  // Room 11 must be absent rather than present with an empty list, and room 12 must not appear
  // although its message 4 is unread. Message 2 counts although user 1 wrote it.
  ASSERT_EQ(summary.roomIdToTextMessageIds().keys(), (QList<qint64>{10}));
  EXPECT_EQ(summary.roomIdToTextMessageIds().value(10).list(), (QList<qint64>{2}));

  // The marks of user 1 do not count for user 2, for whom messages 1 and 2 are both still unread.
  EXPECT_EQ(messages()->selectTextMessagePropertiesForRoomsOfUser(2).unreadTextMessageCount(10),
            2);
  EXPECT_TRUE(
      messages()->selectTextMessagePropertiesForRoomsOfUser(3).roomIdToTextMessageIds().isEmpty());
}

TEST_F(TextMessageSummaryTest, MarkingARoomTwiceFindsNothingTheSecondTime) {
  insert(1, 10);
  insert(2, 10);
  insert(3, 11);
  // Gives message 2 an earlier mark, so that the room-wide call meets one read and one unread
  // message.
  messages()->markTextMessagesAsRead({2}, 1, 100);
  endTurn();
  const QByteArray checksumBefore = messages()->selectTextMessagePagesByRoomId(10, 10);

  // Only the ids newly marked come back: 1 gets 7000, while 2 keeps its 100 and message 3 in room
  // 11 stays unmarked.
  EXPECT_EQ(messages()->markRoomTextMessagesAsRead(10, 1, 7000).list(), (QList<qint64>{1}));
  EXPECT_EQ(readTimeOf(1, 1), 7000);
  EXPECT_EQ(readTimeOf(2, 1), 100);
  EXPECT_EQ(readTimeOf(3, 1), -1);
  endTurn();

  // Counting starts after the turn of the first marking has ended, so that its writes are kept out
  // of the count. The repeated call has nothing to write and must cause no commit.
  CommitCounter commits(database());
  EXPECT_TRUE(messages()->markRoomTextMessagesAsRead(10, 1, 8000).isEmpty());
  endTurn();
  EXPECT_EQ(commits.count(), 0);
  EXPECT_EQ(readTimeOf(1, 1), 7000);
  // Read marks never touch the last-modified times, so the sync checksum stays.
  EXPECT_EQ(messages()->selectTextMessagePagesByRoomId(10, 10), checksumBefore);
}

// Marking by id overwrites an existing time, here 9000 with 4000, unlike marking a whole room,
// which leaves existing marks alone.
TEST_F(TextMessageSummaryTest, MarkingListedMessagesReplacesEvenALaterTime) {
  insert(1, 10);
  // Message 99 does not exist. It must be passed over without an exception and without a row being
  // made for it, hence the count of 1 at the end.
  messages()->markTextMessagesAsRead({1, 99}, 2, 9000);
  messages()->markTextMessagesAsRead({1}, 2, 4000);
  EXPECT_EQ(readTimeOf(1, 2), 4000);
  // 1001 is the value from insertion (created at 1000, plus 1), so neither marking moved it.
  EXPECT_EQ(messages()->selectTextMessageByTextMessageId(1).lastModifiedUtcMillis(), 1001);
  EXPECT_EQ(messages()->countTextMessages(), 1);
}

TEST_F(TextMessageSummaryTest, LastModifiedMapsAndTheSummaryChecksum) {
  EXPECT_EQ(messages()->selectTextMessagePagesByRoomId(10, 5).toHex(), kNoMessagesDigest.toHex());
  for (qint64 id = 1; id <= 3; ++id) {
    // Created at 99, 199 and 299, the messages get the last-modified times 100, 200 and 300 that
    // the checksum constant was computed from.
    messages()->insertTextMessage(messageOf(id, 1, 10, 0, id * 100 - 1));
  }
  insert(4, 11);
  const EntityIdToLastModifiedMap map = messages()->selectTextMessageIdToLastModifiedByRoomId(10);
  EXPECT_EQ(map.map(), (QMap<qint64, qint64>{{1, 100}, {2, 200}, {3, 300}}));
  // Message 4 belongs to room 11, so the result is 2 and 3 whether or not the range's upper bound
  // is included.
  EXPECT_EQ(messages()->selectTextMessageIdToLastModifiedByRoomIdAndRange(10, EntityIdRange(2, 4))
                .map(),
            (QMap<qint64, qint64>{{2, 200}, {3, 300}}));
  // With up to 50 messages a page, all three fall into one page. A page size of 2 splits them into
  // (1, 2) and (3), which changes the checksum although the messages are the same, so two sides
  // can compare checksums only when they use the same page size.
  EXPECT_EQ(messages()->selectTextMessagePagesByRoomId(10, 50).toHex(), kOnePageChecksum.toHex());
  EXPECT_NE(messages()->selectTextMessagePagesByRoomId(10, 2), kOnePageChecksum);
}

TEST_F(TextMessageSummaryTest, DiscussionChartFilesTopLevelMessagesAndReplies) {
  insert(1, 10, 0, 10);
  insert(2, 10, 1, 20);
  insert(3, 10, 0, 30);
  insert(4, 10, 1, 40);
  insert(5, 10, 77, 50);  // parent outside the room
  insert(6, 11, 0, 60);
  const DiscussionChart chart = messages()->selectTextMessageTreeByRoomId(10);
  EXPECT_FALSE(chart.isNull());
  EXPECT_EQ(chart.roomId(), 10);
  EXPECT_EQ(chart.topLevelTextMessageIds().list(), (QList<qint64>{1, 3}));
  EXPECT_EQ(chart.replyIdsOf(1).list(), (QList<qint64>{2, 4}));
  // A reply whose parent is not in the room is still filed under that parent's id. It does not
  // become a top-level message, and its creation time is kept in the map below.
  EXPECT_EQ(chart.replyIdsOf(77).list(), (QList<qint64>{5}));
  EXPECT_FALSE(chart.hasReplies(3));
  EXPECT_EQ(chart.createdUtcMillisByTextMessageId(),
            (QMap<qint64, qint64>{{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}));
}

// The expected range runs from the smallest id created at or after the start to the greatest id
// created before the end, and is null when either is not found. Ids and times need not rise
// together, so the two ends are looked up separately. For 210-290 the first lookup finds 4 (t=300)
// and the second finds 5 (t=150). Reply 3 (t=250) lies inside that range, and counting it would
// give 3 as the first id.
TEST_F(TextMessageSummaryTest, TopLevelIdRangeOfATimeRange) {
  // Top-level 1 (t=100), 2 (t=200), reply 3 (t=250), top-level 4 (t=300); 5 was created
  // before 4 but has the greater id.
  insert(1, 10, 0, 100);
  insert(2, 10, 0, 200);
  insert(3, 10, 1, 250);
  insert(4, 10, 0, 300);
  insert(5, 10, 0, 150);
  struct Case {
    qint64 start;
    qint64 end;
    EntityIdRange range;
  };
  const Case cases[] = {
      {100, 301, EntityIdRange(1, 5)},
      {200, 300, EntityIdRange(2, 5)},  // the end is excluded, but 5 (t=150) counts by id
      {0, 100, EntityIdRange()},        // ends before the first message
      {301, 1000, EntityIdRange()},     // starts after the last one
      {210, 290, EntityIdRange(4, 5)},  // nothing inside: first found id 4, last 5
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.start).arg(c.end).toStdString());
    EXPECT_EQ(messages()->selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(
                  10, TimeRange(c.start, c.end)),
              c.range);
  }
}

TEST_F(TextMessageSummaryTest, IssueChartConsidersOnlyIssuesOfTheFilteredRooms) {
  // Stores an issue with the given author, room, status and assignees; all are created at the same
  // time, so only these fields tell them apart.
  const auto issue = [&](qint64 id, qint64 userId, qint64 roomId, qint8 status,
                         const QList<qint64> &assignees) {
    TextMessage message = messageOf(id, userId, roomId, 0, 1, TextMessageType::Issue);
    message.mutableProperties().setIssueStatus(IssueStatus::fromInt(status));
    message.mutableProperties().setIssueAssignees(assignees);
    messages()->insertTextMessage(message);
  };
  issue(1, 1, 10, 1, {3});
  issue(2, 2, 11, 2, {});
  issue(3, 2, 12, 1, {1, 2});
  messages()->insertTextMessage(messageOf(4, 1, 10));  // not an issue

  // Empty lists in the filter set no restriction, so all three issues are counted, also the one in
  // room 12, which has no members. The plain message 4 must leave no trace.
  const IssueChart all =
      messages()->selectIssueTextMessageHeaders(IssueChartFilter({}, {}, {}, {}, {}, {}, false));
  EXPECT_EQ(all.roomIds(), (QList<qint64>{10, 11, 12}));
  EXPECT_EQ(all.userIds(), (QList<qint64>{1, 2}));
  EXPECT_EQ(all.assigneeUserIds(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(all.textMessageIdsByIssueStatus().value(1).list(), (QList<qint64>{1, 3}));
  EXPECT_EQ(all.textMessageIdsByIssueStatus().value(2).list(), (QList<qint64>{2}));

  const IssueChart someRooms = messages()->selectIssueTextMessageHeaders(
      IssueChartFilter({}, {10, 11}, {}, {}, {}, {}, false));
  EXPECT_EQ(someRooms.roomIds(), (QList<qint64>{10, 11}));
  // Assignees are gathered from the matching issues only: issue 3 with assignees 1 and 2 lies in
  // room 12 and drops out, and issue 2 has none.
  EXPECT_EQ(someRooms.assigneeUserIds(), (QList<qint64>{3}));

  // The last argument asks for issues without assignees, which leaves issue 2 alone, with status 2
  // and author 2.
  const IssueChart unassigned = messages()->selectIssueTextMessageHeaders(
      IssueChartFilter({}, {}, {}, {}, {}, {}, true));
  EXPECT_EQ(unassigned.textMessageIdsByIssueStatus().keys(), (QList<qint8>{2}));
  EXPECT_EQ(unassigned.userIds(), (QList<qint64>{2}));
}
