/*
 * Tests the message cache by comparing its answers with those of the SQLite DAO and by counting
 * the DAO calls it makes. Messages put in with store() go to the tables without passing the cache
 * or the counter, so a test stores rows first, reads through cache() to fill it, writes through
 * cache() and then compares or counts. counts().reset() marks the point from which calls matter.
 * The cases cover batching, the limit on held messages, maps per room, page checksums and the
 * writes after which everything is forgotten.
 */
#include <functional>

#include "LogCapture.h"
#include "MessageCacheFixture.h"
#include "TimeRange.h"
#include "impl/TextMessageCache.h"

using namespace storage_cache_test;
using storage_cache_impl::TextMessageCache;

namespace {

class TextMessageCacheTest : public MessageCacheTest {
 protected:
  void SetUp() override {
    MessageCacheTest::SetUp();
    // The cache talks to the counting DAO; the reset afterwards keeps calls made during setup out
    // of the totals.
    m_cache = std::make_unique<TextMessageCache>(counting().textMessageDao(), &counting());
    counts().reset();
  }
  void TearDown() override { m_cache.reset(); }

  TextMessageCache &cache() { return *m_cache; }
  TextMessageDao *database() { return sqlite().textMessageDao(); }

  std::unique_ptr<TextMessageCache> m_cache;
};

}  // namespace

TEST_F(TextMessageCacheTest, RepeatedReadsOfTheCachedMembersReachTheDatabaseOnce) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 2, 10, 1));
  store(issueOf(3, 1, 11));
  // Entries run in order on one cache, and those that use the same held data ask for different ids
  // or rooms, such as message 1 and then 2 and 3, or room 10 and then 11. Otherwise the first read
  // of an entry could already be answered and the check for at least one call would fail.
  const struct {
    const char *name;
    std::function<void()> read;
  } reads[] = {
      {"message", [&] { cache().selectTextMessageByTextMessageId(1); }},
      {"messages",
       [&] {
         cache().selectTextMessagesByTextMessageIds({2, 3});
       }},
      {"last-modified", [&] { cache().selectTextMessageIdToLastModifiedByRoomId(10); }},
      {"last-modified range",
       [&] {
         cache().selectTextMessageIdToLastModifiedByRoomIdAndRange(11, {1, 5});
       }},
      {"checksum", [&] { cache().selectTextMessagePagesByRoomId(12, 10); }},
      {"unread", [&] { cache().selectTextMessagePropertiesForRoomsOfUser(1); }},
      {"senders", [&] { cache().selectSenderUserIdsByRoomId(10); }},
      {"chart", [&] { cache().selectTextMessageTreeByRoomId(10); }},
      {"issues", [&] { cache().selectIssueTextMessageHeaders(anyIssueFilter({11})); }},
  };
  for (const auto &read : reads) {
    SCOPED_TRACE(read.name);
    counts().reset();
    read.read();
    EXPECT_GE(textMessageDaoCalls(), 1);
    counts().reset();
    read.read();
    read.read();
    EXPECT_EQ(textMessageDaoCalls(), 0);
  }
}

// Ids the cache lacks cost one statement per batch, not one per id; found rows are kept.
TEST_F(TextMessageCacheTest, UnknownIdsAreReadInBatches) {
  store(messageOf(1, 1, 10));
  store(messageOf(20000, 2, 11));
  QList<qint64> ids;
  for (qint64 id = 1; id <= 10000; ++id) {
    ids.append(id);
  }
  ids.append(20000);
  ids.append(1);  // a repeat is answered once

  const TextMessageSet found = cache().selectTextMessagesByTextMessageIds(ids);
  EXPECT_EQ(found, database()->selectTextMessagesByTextMessageIds({1, 20000}));
  // 10,001 distinct ids in batches of 1000.
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessagesByTextMessageIds"), 11);
  EXPECT_EQ(textMessageDaoCalls(), 11);

  counts().reset();
  EXPECT_EQ(cache().selectTextMessagesByTextMessageIds({20000, 1}), found);
  // Answers come in id order whatever order was asked for, so index 1 is message 20000.
  EXPECT_EQ(cache().selectTextMessageByTextMessageId(20000), found.at(1));
  EXPECT_EQ(textMessageDaoCalls(), 0);
}

TEST_F(TextMessageCacheTest, CachedAnswersEqualTheDatabaseAfterWritesThroughTheCache) {
  store(messageOf(1, 1, 10));
  // Both rooms and message 1 are read first. Data that is not held would be loaded from the table
  // later and would hide a write that the cache failed to follow. Room 11 is held although it is
  // still empty.
  cache().selectTextMessageIdToLastModifiedByRoomId(10);
  cache().selectTextMessageIdToLastModifiedByRoomId(11);
  cache().selectTextMessageByTextMessageId(1);

  cache().insertTextMessage(messageOf(2, 2, 10, 1));
  cache().insertTextMessage(messageOf(3, 2, 10));
  cache().updateTextMessage(movedTo(messageOf(3, 2, 10), 11));
  cache().updateTextMessage(readBy(messageOf(1, 1, 10), {2}));

  for (const qint64 roomId : {10, 11}) {
    SCOPED_TRACE(roomId);
    EXPECT_EQ(cache().selectTextMessageIdToLastModifiedByRoomId(roomId),
              database()->selectTextMessageIdToLastModifiedByRoomId(roomId));
    EXPECT_EQ(cache().selectTextMessagePagesByRoomId(roomId, 1),
              database()->selectTextMessagePagesByRoomId(roomId, 1));
  }
  EXPECT_EQ(cache().selectTextMessageByTextMessageId(1),
            database()->selectTextMessageByTextMessageId(1));
  EXPECT_EQ(cache().selectTextMessagesByTextMessageIds({3, 99, 1}),
            database()->selectTextMessagesByTextMessageIds({1, 3}));
}

TEST_F(TextMessageCacheTest, WritesThatFindTheTableInAnUnexpectedStateChangeNothing) {
  store(messageOf(1, 1, 10));
  cache().selectTextMessageIdToLastModifiedByRoomId(10);
  test_support::LogCapture capture;

  TextMessage changed = messageOf(1, 1, 10);
  changed.setText(QStringLiteral("changed"));
  cache().insertTextMessage(changed);
  EXPECT_TRUE(capture.contains(QtCriticalMsg, "TextMessage already exists in database."));
  EXPECT_EQ(database()->selectTextMessageByTextMessageId(1).text(), QStringLiteral("text 1"));

  counts().reset();
  // Neither 7 nor 8 is in the table. The cache looks the row up first and stops there, which is
  // why the update and delete of the DAO are never called.
  cache().updateTextMessage(messageOf(7, 1, 10));
  cache().deleteTextMessageByTextMessageId(8);
  EXPECT_EQ(capture.texts(QtCriticalMsg).count("TextMessage not found in database."), 2);
  EXPECT_EQ(counts().count("TextMessageDao::updateTextMessage"), 0);
  EXPECT_EQ(counts().count("TextMessageDao::deleteTextMessageByTextMessageId"), 0);
  EXPECT_EQ(cache().selectTextMessageIdToLastModifiedByRoomId(10).map().keys(), (QList<qint64>{1}));
}

TEST_F(TextMessageCacheTest, TheLeastRecentlyReadMessageGoesPastTheLimit) {
  const qint64 limit = storage_cache_impl::TextMessageHash::kCapacity;
  for (qint64 id = 1; id <= limit + 1; ++id) {
    store(messageOf(id, 1, 10));
  }
  for (qint64 id = 1; id <= limit; ++id) {
    cache().selectTextMessageByTextMessageId(id);
    // With the second read of 2 placed after 10, the order of age is 1, 3, 4 and so on, so 1 is
    // still the first to go.
    if (id == 10) {
      cache().selectTextMessageByTextMessageId(2);  // renewed before it would go
    }
  }
  cache().selectTextMessageByTextMessageId(limit + 1);  // one past the limit: 1 goes
  counts().reset();

  cache().selectTextMessageByTextMessageId(2);
  cache().selectTextMessageByTextMessageId(limit);
  EXPECT_EQ(textMessageDaoCalls(), 0);
  cache().selectTextMessageByTextMessageId(1);
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessageByTextMessageId"), 1);
}

TEST_F(TextMessageCacheTest, IdToLastModifiedMapsFollowOnlyTheRoomsHeld) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 1, 12));
  cache().selectTextMessageIdToLastModifiedByRoomId(10);
  // A map made from this insert alone would lack whatever else the room holds, so the cache leaves
  // the room out until it is read in full.
  cache().insertTextMessage(messageOf(3, 1, 11));  // room 11 is not held and stays so
  EXPECT_EQ(cache().toString().contains("m_textMessageIdToLastModifiedCache.size()=1"), true);

  // Room 10 gives up its only message, while room 11 is still not held and needs one statement
  // that finds 1 and 3.
  cache().updateTextMessage(movedTo(messageOf(1, 1, 10), 11));
  EXPECT_TRUE(cache().selectTextMessageIdToLastModifiedByRoomId(10).isEmpty());
  counts().reset();
  EXPECT_EQ(cache().selectTextMessageIdToLastModifiedByRoomId(11).map().keys(),
            (QList<qint64>{1, 3}));
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessageIdToLastModifiedByRoomId"), 1);

  // Both ends of the range count, so {3, 3} gives message 3; a range that ends before it starts
  // gives nothing.
  const EntityIdToLastModifiedMap range =
      cache().selectTextMessageIdToLastModifiedByRoomIdAndRange(11, {3, 3});
  EXPECT_EQ(range.map().keys(), (QList<qint64>{3}));
  EXPECT_TRUE(cache().selectTextMessageIdToLastModifiedByRoomIdAndRange(11, {4, 2}).isEmpty());
}

TEST_F(TextMessageCacheTest, SummaryChecksumsFollowEveryChangeWithoutReadingTheRoomAgain) {
  for (qint64 id = 1; id <= 7; ++id) {
    store(messageOf(id, 1, 10));
  }
  // Seven messages fill every page of size 1, leave one in the last page of size 3 and three in
  // the last page of size 4, so one insert meets both full and open pages.
  const QList<int> pageSizes{1, 3, 4, 100};
  // Runs after each step, so the next one starts with checksums held for both rooms and all page
  // sizes.
  const auto expectChecksumsAsTable = [&](const char *step) {
    SCOPED_TRACE(step);
    for (const qint64 roomId : {10, 11}) {
      for (const int pageSize : pageSizes) {
        EXPECT_EQ(cache().selectTextMessagePagesByRoomId(roomId, pageSize),
                  database()->selectTextMessagePagesByRoomId(roomId, pageSize))
            << roomId << " by " << pageSize;
      }
    }
  };
  expectChecksumsAsTable("first");
  TextMessage edited = messageOf(5, 1, 10);
  edited.setLastModifiedUtcMillis(9000);
  // Each step builds on the ones before it: 13 is the newest because the second step adds 9 to 13,
  // and moving 3 back needs it to be in room 11.
  const struct {
    const char *label;
    std::function<void()> write;
  } steps[] = {
      {"appended inside the last page", [&] { cache().insertTextMessage(messageOf(8, 1, 10)); }},
      {"appended onto a new page",
       [&] {
         for (qint64 id = 9; id <= 13; ++id) {
           cache().insertTextMessage(messageOf(id, 2, 10));
         }
       }},
      {"the newest edited", [&] { cache().updateTextMessage(readBy(messageOf(13, 2, 10), {1})); }},
      {"an older one edited", [&] { cache().updateTextMessage(edited); }},
      {"the newest deleted", [&] { cache().deleteTextMessageByTextMessageId(13); }},
      {"an older one deleted", [&] { cache().deleteTextMessageByTextMessageId(2); }},
      {"one moved away", [&] { cache().updateTextMessage(movedTo(messageOf(3, 1, 10), 11)); }},
      {"and back", [&] { cache().updateTextMessage(movedTo(messageOf(3, 1, 11), 10)); }},
  };
  for (const auto &step : steps) {
    step.write();
    expectChecksumsAsTable(step.label);
  }
  // The check runs nine times with eight reads of pages each, 72 in all, yet each of the two rooms
  // is loaded once.
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessageIdToLastModifiedByRoomId"), 2);
}

TEST_F(TextMessageCacheTest, ReadMarksForgetEveryCachedMessage) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 1, 11));
  cache().selectTextMessageByTextMessageId(1);
  cache().selectTextMessageByTextMessageId(2);

  // Only message 1 is marked, but 2 in the other room is forgotten as well, hence two reads below.
  EXPECT_EQ(cache().markRoomTextMessagesAsRead(10, 2, 7000).list(), (QList<qint64>{1}));
  counts().reset();
  EXPECT_EQ(cache().selectTextMessageByTextMessageId(1),
            database()->selectTextMessageByTextMessageId(1));
  cache().selectTextMessageByTextMessageId(2);
  EXPECT_EQ(counts().count("TextMessageDao::selectTextMessageByTextMessageId"), 2);

  // Message 2 is held again from the read just before, so the new time can only appear if that
  // copy is dropped or changed.
  cache().markTextMessagesAsRead({2}, 1, 8000);
  EXPECT_EQ(cache()
                .selectTextMessageByTextMessageId(2)
                .properties()
                .textMessageReadTimestamps()
                .userIdToReadUtcMillis()
                .value(1),
            8000);
}

TEST_F(TextMessageCacheTest, BulkDeletesEmptyEveryMember) {
  const QString empty = QStringLiteral(
      "TextMessageCache[m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
      "m_unreadTextMessagesSummaryCache.size()=0, m_textMessageSummaryChecksumCache.size()=0, "
      "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, "
      "m_issueChartCache.size()=0]");
  EXPECT_EQ(cache().toString(), empty);
  const std::function<void()> bulkDeletes[] = {
      [&] { cache().deleteTextMessagesByUserId(2); },
      [&] { cache().deleteTextMessagesByRoomId(11); },
      [&] {
        cache().deleteTextMessagesByRoomIdAndTextMessageIdRange(12, {1, 100});
      },
  };
  for (const auto &bulkDelete : bulkDeletes) {
    // All rows come from user 1 in room 10, which none of the three deletes touches, so the
    // members are emptied although every cached row still exists.
    store(messageOf(database()->nextTextMessageId(), 1, 10));
    cache().selectTextMessageByTextMessageId(1);
    cache().selectTextMessageIdToLastModifiedByRoomId(10);
    cache().selectTextMessagePropertiesForRoomsOfUser(1);
    cache().selectTextMessagePagesByRoomId(10, 5);
    cache().selectSenderUserIdsByRoomId(10);
    cache().selectTextMessageTreeByRoomId(10);
    cache().selectIssueTextMessageHeaders(anyIssueFilter());
    // Each of the seven members must hold exactly one entry. replace() changes its string in
    // place, so it works on a copy.
    EXPECT_EQ(cache().toString(), QString(empty).replace("=0", "=1"));
    bulkDelete();
    EXPECT_EQ(cache().toString(), empty);
  }
}

TEST_F(TextMessageCacheTest, PassThroughMembersAnswerAsTheDatabase) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 2, 10, 1));
  store(issueOf(3, 2, 10));
  EXPECT_EQ(cache().selectLastTextMessageByUserIdAndRoomId(2, 10),
            database()->selectLastTextMessageByUserIdAndRoomId(2, 10));
  // Message 2 is a reply to 1, so the newest top-level message is the issue 3.
  EXPECT_EQ(cache().selectLastTopLevelTextMessageByRoomId(10).textMessageId(), 3);
  EXPECT_EQ(
      cache().selectTextMessagesByRoomIdsAndTextMessageType({10}, TextMessageType::Issue).size(),
      1);
  EXPECT_EQ(cache().selectAllTextMessageIds().list(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(cache().selectTextMessageIdsByUserId(2).list(), (QList<qint64>{2, 3}));
  EXPECT_EQ(cache().selectTextMessageIdsByUserIdAndRoomId(1, 10).list(), (QList<qint64>{1}));
  EXPECT_EQ(cache().selectTextMessagesByRoomIdAfterTextMessageId(10, 1, 5).size(), 2);
  EXPECT_EQ(cache().selectDiscussionTextMessagesBefore(10, 1, 9, 5).size(), 1);
  EXPECT_EQ(cache().selectDiscussionTextMessagesAfter(10, 0, 0, 5).size(), 2);
  EXPECT_EQ(cache().countTextMessages(), 3);
  EXPECT_EQ(cache().selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(10, TimeRange(0, 5000)),
            EntityIdRange(1, 3));
  // Both sides draw from one sequence; a counter kept in the cache alone would let the same id be
  // given twice.
  const qint64 fromCache = cache().nextTextMessageId();
  EXPECT_EQ(database()->nextTextMessageId(), fromCache + 1);
}

TEST_F(TextMessageCacheTest, ReplyIdsComeFromTheCachedChart) {
  store(messageOf(1, 1, 10));
  store(messageOf(2, 2, 10, 1));
  store(messageOf(3, 2, 10, 1));
  cache().selectTextMessageTreeByRoomId(10);
  counts().reset();
  const DiscussionChart chart = cache().selectTextMessageTreeByRoomId(10);
  // replyIdsOf() works on the chart that was returned and needs no further call; a message without
  // replies gives an empty set.
  EXPECT_EQ(chart.replyIdsOf(1).list(), (QList<qint64>{2, 3}));
  EXPECT_TRUE(chart.replyIdsOf(2).isEmpty());
  EXPECT_EQ(textMessageDaoCalls(), 0);
}
