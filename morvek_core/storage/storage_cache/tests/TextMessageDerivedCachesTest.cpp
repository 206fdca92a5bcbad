// The five derived members of the text message cache, each over the counted SQLite DAO and
// told of changes the way the text message cache tells them.

#include "ArgList.h"
#include "LogCapture.h"
#include "MessageCacheFixture.h"
#include "impl/DiscussionChartCache.h"
#include "impl/IssueChartCache.h"
#include "impl/SummaryChecksumCache.h"
#include "impl/UnreadTextMessagesSummaryCache.h"
#include "impl/UserIdsByRoomIdCache.h"

using namespace storage_cache_test;
using namespace storage_cache_impl;

namespace {

// SHA-1 of zero bytes: the checksum of an empty page list (python3 hashlib).
const QByteArray kEmptyPageListChecksum =
    QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709");

// The caches here only listen, so a test must write to the table and then call the matching cache
// method itself; a test that skips one of the two steps leaves cache and table apart.
class DerivedCachesTest : public MessageCacheTest {
 protected:
  // Reads made through this DAO are tallied, so it is the one handed to the caches.
  TextMessageDao *counted() { return counting().textMessageDao(); }
  // Goes around the tally, which lets expected values be read from the table between two count
  // checks without shifting them.
  TextMessageDao *database() { return sqlite().textMessageDao(); }
  // Writes the way the text message cache does: the database first.
  void insert(const TextMessage &textMessage) { database()->insertTextMessage(textMessage); }
  void update(const TextMessage &textMessage) { database()->updateTextMessage(textMessage); }
  void remove(const TextMessage &textMessage) {
    database()->deleteTextMessageByTextMessageId(textMessage.textMessageId());
  }
};

using UnreadCacheTest = DerivedCachesTest;

// A room without an entry gives an empty list here, the same as a room with no ids. Tests that
// care about the difference look at the map's keys or at contains().
QList<qint64> unreadIn(UnreadTextMessagesSummaryCache &cache, qint64 userId, qint64 roomId) {
  return cache.unreadTextMessagesSummary(userId).roomIdToTextMessageIds().value(roomId).list();
}

}  // namespace

// One cache is driven through every kind of change. User 1's entry is loaded at the start and user
// 2's halfway, so later steps show a change reaching two entries with different read marks.
TEST_F(UnreadCacheTest, FollowsInsertsUpdatesDeletesAndReadMarksOfCachedUsersOnly) {
  store(messageOf(1, 1, 10));
  UnreadTextMessagesSummaryCache cache(counted(), &counting());
  // Message 1 was sent by user 1 and still counts as unread for that user: only read marks decide,
  // not the sender.
  EXPECT_EQ(unreadIn(cache, 1, 10), (QList<qint64>{1}));
  EXPECT_EQ(cache.size(), 1);

  // Message 2 is read by user 1 already, message 3 not; room 12 has no cached member.
  const TextMessage second = readBy(messageOf(2, 2, 10), {1});
  const TextMessage third = messageOf(3, 2, 11);
  const TextMessage fourth = messageOf(4, 3, 12);
  // Each message is in the table before the cache hears of it, the order the caches are used in.
  for (const TextMessage &message : {second, third, fourth}) {
    insert(message);
    cache.onTextMessageInserted(message);
  }
  // Reset after the notifications, so the zero expected below is about the reads alone: the entry
  // must already hold message 3 when it is asked for.
  counts().reset();
  EXPECT_EQ(unreadIn(cache, 1, 10), (QList<qint64>{1}));
  EXPECT_EQ(unreadIn(cache, 1, 11), (QList<qint64>{3}));
  // The keys are checked as well because message 4 in room 12 must not create a key in user 1's
  // entry.
  EXPECT_EQ(cache.unreadTextMessagesSummary(1).roomIdToTextMessageIds().keys(),
            (QList<qint64>{10, 11}));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);

  // User 2 was never asked for: loaded fresh, with what the database says.
  EXPECT_EQ(bytesOf(cache.unreadTextMessagesSummary(2)),
            bytesOf(database()->selectTextMessagePropertiesForRoomsOfUser(2)));
  // The single load is user 2's. User 1's reads came from memory, and the comparison read through
  // database() is not tallied.
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessagePropertiesForRoomsOfUser"), 1);

  // Moving 3 to room 10 and reading it there for user 2.
  const TextMessage movedThird = readBy(movedTo(third, 10), {2});
  update(movedThird);
  // The new state comes first and the old one second. The old one is needed to find room 11, where
  // id 3 has to be taken out.
  cache.onTextMessageUpdated(movedThird, third);
  EXPECT_EQ(unreadIn(cache, 1, 10), (QList<qint64>{1, 3}));
  // Message 3 was the last unread one in room 11, so the key itself must go and not stay behind
  // with an empty list.
  EXPECT_FALSE(cache.unreadTextMessagesSummary(1).roomIdToTextMessageIds().contains(11));
  // Message 3 is now read by user 2, so the same update that adds it to room 10 for user 1 must
  // leave it out for user 2.
  EXPECT_EQ(bytesOf(cache.unreadTextMessagesSummary(2)),
            bytesOf(database()->selectTextMessagePropertiesForRoomsOfUser(2)));

  remove(movedThird);
  cache.onTextMessageDeleted(movedThird);
  EXPECT_EQ(unreadIn(cache, 1, 10), (QList<qint64>{1}));

  // Marking a room read for user 1 leaves user 2's entry of the room.
  database()->markRoomTextMessagesAsRead(10, 1, 9000);
  // Arguments are user, then room, the reverse of the DAO call above, and both are plain qint64,
  // so a swap would compile.
  cache.onRoomTextMessagesMarkedAsRead(1, 10);
  EXPECT_TRUE(cache.unreadTextMessagesSummary(1).roomIdToTextMessageIds().isEmpty());
  EXPECT_EQ(unreadIn(cache, 2, 10), (QList<qint64>{1, 2}));
  database()->markTextMessagesAsRead({1, 2}, 2, 9000);
  // Id 77 is in no entry and must be passed over without disturbing the removal of 1 and 2.
  cache.onTextMessagesMarkedAsRead(2, {1, 2, 77});
  EXPECT_TRUE(cache.unreadTextMessagesSummary(2).roomIdToTextMessageIds().isEmpty());
  // Still the one load of user 2 since the reset: the move, the delete and both kinds of read mark
  // were applied in place.
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessagePropertiesForRoomsOfUser"), 1);
}

TEST_F(UnreadCacheTest, ARemovedUserIsReadAgainOnItsNextRequest) {
  store(messageOf(1, 1, 11));
  UnreadTextMessagesSummaryCache cache(counted(), &counting());
  // Loads user 3 while the user is not yet in room 11. The relation added next goes straight to
  // the table, so this entry is out of date until removeUser() drops it.
  cache.unreadTextMessagesSummary(3);
  sqlite().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(3, 11));
  cache.removeUser(3);
  cache.removeUser(42);  // never cached: nothing to drop
  counts().reset();

  EXPECT_EQ(unreadIn(cache, 3, 11), (QList<qint64>{1}));
  // One load, made by the request after the removal; it sees the new membership and so finds
  // message 1.
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessagePropertiesForRoomsOfUser"), 1);
  // The dropped entry left nothing behind: a delete in room 11 reaches the new entry alone.
  const TextMessage first = messageOf(1, 1, 11);
  remove(first);
  cache.onTextMessageDeleted(first);
  EXPECT_TRUE(cache.unreadTextMessagesSummary(3).roomIdToTextMessageIds().isEmpty());
}

TEST_F(UnreadCacheTest, SnapshotPartsReadBackOrLeaveTheCacheAsItWas) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 1, 12));
  UnreadTextMessagesSummaryCache cache(counted(), &counting());
  cache.unreadTextMessagesSummary(1);
  cache.unreadTextMessagesSummary(3);
  const QByteArray bytes = cache.toByteArray();

  UnreadTextMessagesSummaryCache loaded(counted(), &counting());
  ASSERT_TRUE(loaded.fromByteArray(bytes));
  counts().reset();
  // Size is checked before any summary is requested, since a request for a missing user would load
  // it and hide an incomplete restore.
  EXPECT_EQ(loaded.size(), 2);
  EXPECT_EQ(bytesOf(loaded.unreadTextMessagesSummary(1)),
            bytesOf(cache.unreadTextMessagesSummary(1)));
  EXPECT_EQ(bytesOf(loaded.unreadTextMessagesSummary(3)),
            bytesOf(cache.unreadTextMessagesSummary(3)));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);

  ArgList unreadable;
  // The first element is a readable summary for user 5 and the second is not. A loader that stored
  // elements as it went would end with three entries, so the size check shows that nothing is
  // taken over until all of it has been read.
  unreadable.addByteArray(UnreadTextMessagesSummary(5, {}).toByteArray());
  unreadable.addByteArray(QByteArray("\x08\x01", 2));
  ArgList withNull;
  withNull.addByteArray(QByteArray());
  test_support::LogCapture capture;
  for (const QByteArray &bad :
       {unreadable.toByteArray(), withNull.toByteArray(), QByteArray("\x18\xff", 2)}) {
    EXPECT_FALSE(loaded.fromByteArray(bad));
    EXPECT_EQ(loaded.size(), 2);
  }
  // Three parts are refused but two critical messages are expected, so a refusal must be detected
  // by the return value and not by the log.
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 2);

  // An empty part is a valid snapshot of an empty cache: it succeeds and replaces the two held
  // entries instead of adding to them.
  ASSERT_TRUE(loaded.fromByteArray(QByteArray()));
  EXPECT_EQ(loaded.size(), 0);
}

TEST_F(DerivedCachesTest, DiscussionChartsChangeInPlaceForCachedRoomsOnly) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 1, 11));
  DiscussionChartCache cache(counted());
  cache.discussionChart(10);
  cache.discussionChart(11);

  // The fourth argument is the message replied to, so 3 hangs below 1 in room 10.
  const TextMessage reply = messageOf(3, 2, 10, 1);
  const TextMessage elsewhere = messageOf(4, 3, 12);
  for (const TextMessage &message : {reply, elsewhere}) {
    insert(message);
    cache.onTextMessageInserted(message);
  }
  // Both the old room 11 and the new room 10 are cached, so this one update has to change two
  // charts.
  const TextMessage moved = movedTo(messageOf(2, 1, 11), 10);
  update(moved);
  cache.onTextMessageUpdated(moved, messageOf(2, 1, 11));
  counts().reset();
  // Message 2 has also arrived in room 10 by now, but as no reply to 1, so 3 stands alone here.
  EXPECT_EQ(cache.replyIdsOf(10, 1).list(), (QList<qint64>{3}));
  // Comparing the serialized charts checks the whole tree, including the order of its nodes,
  // against one built fresh from the table.
  EXPECT_EQ(bytesOf(cache.discussionChart(10)),
            bytesOf(database()->selectTextMessageTreeByRoomId(10)));
  EXPECT_EQ(bytesOf(cache.discussionChart(11)),
            bytesOf(database()->selectTextMessageTreeByRoomId(11)));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);
  EXPECT_EQ(cache.size(), 2);  // room 12 was not loaded by the insert

  remove(reply);
  cache.onTextMessageDeleted(reply);
  EXPECT_EQ(bytesOf(cache.discussionChart(10)),
            bytesOf(database()->selectTextMessageTreeByRoomId(10)));
  // With its only reply deleted, message 1 answers with an empty list.
  EXPECT_TRUE(cache.replyIdsOf(10, 1).isEmpty());
}

TEST_F(DerivedCachesTest, DiscussionChartSnapshotPartFailsWholeOnOneNullChart) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 1, 10, 1));
  DiscussionChartCache cache(counted());
  cache.discussionChart(10);
  // Room 11 has no messages. Its empty chart is cached and must survive the snapshot too, or the
  // zero count below would fail.
  cache.discussionChart(11);

  DiscussionChartCache loaded(counted());
  ASSERT_TRUE(loaded.fromByteArray(cache.toByteArray()));
  counts().reset();
  EXPECT_EQ(bytesOf(loaded.discussionChart(10)), bytesOf(cache.discussionChart(10)));
  EXPECT_EQ(bytesOf(loaded.discussionChart(11)), bytesOf(cache.discussionChart(11)));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);

  ArgList withNull;
  // The part is a flat run of pairs, room id then chart bytes. The pair for room 10 is good, yet
  // the null chart of room 12 must sink the whole part.
  withNull.addInt64(10);
  withNull.addByteArray(cache.discussionChart(10).toByteArray());
  withNull.addInt64(12);
  withNull.addByteArray(QByteArray());
  EXPECT_FALSE(loaded.fromByteArray(withNull.toByteArray()));
  // Capturing starts after the null chart case, so the one critical message expected below belongs
  // to the cut part.
  test_support::LogCapture capture;
  ArgList cut;
  // A room id with no chart after it: the list ends in the middle of a pair.
  cut.addInt64(10);
  EXPECT_FALSE(loaded.fromByteArray(cut.toByteArray()));
  EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
  EXPECT_EQ(loaded.size(), 2);
}

TEST_F(DerivedCachesTest, SummaryChecksumsAreKeptPerPageSizeAndDroppedPerRoom) {
  // Messages 1 to 3 go to room 10, and 4 and 5 to room 11. Three messages need two pages at size 2
  // but one at size 100, so the two sizes give different page lists for room 10.
  for (qint64 id = 1; id <= 5; ++id) {
    store(messageOf(id, 1, id <= 3 ? 10 : 11));
  }
  // The owning cache is the counted DAO here, so every computation shows as one map read.
  SummaryChecksumCache cache(counted());
  const char *mapRead = "TextMessageDao::selectTextMessageIdToLastModifiedByRoomId";
  for (const qint64 pageSize : {2, 100}) {
    EXPECT_EQ(cache.summaryChecksum(10, pageSize),
              database()->selectTextMessagePagesByRoomId(10, pageSize));
  }
  cache.summaryChecksum(11, 2);
  EXPECT_EQ(cache.summaryChecksum(12, 2), kEmptyPageListChecksum);
  // Room 10 was computed twice, once per page size, and rooms 11 and 12 once each, which makes
  // four map reads.
  EXPECT_EQ(counts().count(mapRead), 4);
  cache.summaryChecksum(10, 2);
  cache.summaryChecksum(10, 100);
  // The checksum of an empty room is remembered like the others and is not taken for a missing
  // one.
  cache.summaryChecksum(12, 2);
  EXPECT_EQ(counts().count(mapRead), 4);

  // Message 6 is never written: the cache needs only its room to know what to drop.
  cache.onEntityInsertedOrDeleted(messageOf(6, 1, 10));
  counts().reset();
  cache.summaryChecksum(10, 2);
  cache.summaryChecksum(10, 100);
  cache.summaryChecksum(11, 2);
  // Both page sizes of room 10 are computed again, while room 11 is still held and adds nothing.
  EXPECT_EQ(counts().count(mapRead), 2);

  cache.onEntityUpdated(messageOf(4, 1, 12), messageOf(4, 1, 11));
  // The move drops the old room 11 and the new room 12. Size counts rooms, as room 10 holds two
  // page sizes and still counts once.
  EXPECT_EQ(cache.size(), 1);  // only room 10 is left

  SummaryChecksumCache loaded(counted());
  ASSERT_TRUE(loaded.fromByteArray(cache.toByteArray()));
  counts().reset();
  EXPECT_EQ(loaded.summaryChecksum(10, 100), cache.summaryChecksum(10, 100));
  EXPECT_EQ(counts().count(mapRead), 0);
}

TEST_F(DerivedCachesTest, SenderIdsLoadOnFirstUseAndDropOnDeletesAndMoves) {
  store(messageOf(1, 1, 10));
  UserIdsByRoomIdCache cache(counted());

  const TextMessage first = messageOf(2, 2, 11);
  insert(first);
  // Unlike the unread and chart caches, this one loads a room it does not hold when a message is
  // inserted there.
  cache.onTextMessageInserted(first);  // room 11 never asked for: loaded now, holding 2
  const TextMessage second = messageOf(3, 2, 11);
  insert(second);
  cache.onTextMessageInserted(second);
  counts().reset();
  // Sender 2 now has two messages in room 11 but is listed once.
  EXPECT_EQ(cache.senderUserIdsByRoomId(11).list(), (QList<qint64>{2}));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);

  TextMessage edited = second;
  edited.setText(QStringLiteral("edited"));
  update(edited);
  cache.onTextMessageUpdated(edited, second);
  // An edit that keeps room and sender cannot change who has sent there, so the entry stays.
  EXPECT_EQ(cache.size(), 1);

  cache.senderUserIdsByRoomId(10);
  const TextMessage moved = movedTo(edited, 10);
  update(moved);
  // Room 10 can take sender 2 in place. Room 11 is dropped, because its ids alone do not tell
  // whether 2 has other messages there; message 2 shows that it does.
  cache.onTextMessageUpdated(moved, edited);
  counts().reset();
  EXPECT_EQ(cache.senderUserIdsByRoomId(10).list(), (QList<qint64>{1, 2}));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);
  EXPECT_EQ(ids(cache.senderUserIdsByRoomId(11)), ids(database()->selectSenderUserIdsByRoomId(11)));
  // The one counted read is the reload of room 11; the expected value beside it came through the
  // untallied DAO.
  EXPECT_EQ(counts().countOf("TextMessageDao"), 1);

  remove(moved);
  cache.onTextMessageDeleted(moved);
  // Message 3 was the only one by user 2 in room 10, so the reloaded list is back to user 1.
  EXPECT_EQ(cache.senderUserIdsByRoomId(10).list(), (QList<qint64>{1}));
}

TEST_F(DerivedCachesTest, IssueChartsAreKeptPerFilterUntilAnIssueChanges) {
  store(issueOf(1, 1, 10));
  store(issueOf(2, 2, 11, IssueStatus::Done));
  IssueChartCache cache(counted(), &counting());
  const char *query = "TextMessageDao::selectIssueTextMessageHeaders";
  const IssueChartFilter unassignedOnly({}, {}, {}, {}, {}, {}, true);

  // An empty room list stands for every room, here 10 to 12. The cache fills it in before it looks
  // up an entry, so both spellings share one.
  EXPECT_EQ(textOf(cache.issueChart(anyIssueFilter())),
            textOf(database()->selectIssueTextMessageHeaders(anyIssueFilter({10, 11, 12}))));
  cache.issueChart(anyIssueFilter({10, 11, 12}));  // the same entry as the empty room list
  cache.issueChart(unassignedOnly);
  EXPECT_EQ(counts().count(query), 2);
  EXPECT_EQ(cache.size(), 2);

  const TextMessage regular = messageOf(3, 1, 10);
  insert(regular);
  // A message that is no issue cannot appear in a chart, so neither notification may cost the
  // cached entries.
  cache.onTextMessageInsertedOrDeleted(regular);
  cache.onTextMessageUpdated(regular, regular);
  cache.issueChart(anyIssueFilter());
  EXPECT_EQ(counts().count(query), 2);

  // No cache is told about room 13. The room list is worked out again on each request, so the next
  // one has a different key and misses.
  sqlite().roomDao()->insertOrReplaceRoom(roomOf(13));
  cache.issueChart(anyIssueFilter());  // now stands for rooms 10 to 13
  EXPECT_EQ(counts().count(query), 3);

  const TextMessage done = issueOf(1, 1, 10, IssueStatus::Done);
  update(done);
  cache.onTextMessageUpdated(done, issueOf(1, 1, 10));
  // A changed issue may enter or leave the result of any filter, so every entry goes, the
  // unassigned one included.
  EXPECT_EQ(cache.size(), 0);
  EXPECT_EQ(textOf(cache.issueChart(anyIssueFilter())),
            textOf(database()->selectIssueTextMessageHeaders(anyIssueFilter({10, 11, 12, 13}))));
  // The map is keyed by the integer form of the status. Issue 2 was Done from the start and issue
  // 1 has just joined it.
  EXPECT_EQ(cache.issueChart(anyIssueFilter())
                .textMessageIdsByIssueStatus()
                .value(IssueStatus(IssueStatus::Done).toInt())
                .list(),
            (QList<qint64>{1, 2}));
}
