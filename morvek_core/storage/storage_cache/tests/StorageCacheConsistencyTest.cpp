// The whole storage cache never answers what the database does not hold: not after a write
// whose stored row differs from the message given, not after a turn that SQLite rolled back,
// and not across a restart with the snapshot. And the private rooms of every pair of users
// follow memberships and room types.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "DataLayerException.h"
#include "LogCapture.h"
#include "MessageCacheFixture.h"
#include "RoomDao.h"
#include "SQLiteDatabase.h"
#include "SQLiteStatementWrapper.h"
#include "TextMessageDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/StorageCacheImpl.h"

using namespace storage_cache_test;
using storage_cache_impl::StorageCacheImpl;

namespace {

// SetUp gives user 4 no room, so each loop up to kUsers also asks for a user without memberships.
constexpr qint64 kUsers = 4;

// Runs the posted events, which is where a turn ends and its writes are committed. Writes made
// between two calls share one transaction, so they stand or fall together.
void endTurn() { QCoreApplication::processEvents(); }

// Users 1-4, public rooms 10 and 11 with users 1-3, messages 1 (room 10) and 2 (a reply to it).
class StorageCacheConsistencyTest : public testing::Test {
 protected:
  // The rows go in through table(), past the cache, which therefore has to learn of them by
  // loading. Users and rooms come before the memberships that refer to them, and message 1 before
  // the reply that names it as parent.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    start();
    for (qint64 userId = 1; userId <= kUsers; ++userId) {
      table().userDao()->insertOrReplaceUser(userOf(userId, QStringLiteral("u%1").arg(userId)));
    }
    for (const qint64 roomId : {10, 11}) {
      table().roomDao()->insertOrReplaceRoom(roomOf(roomId));
      for (qint64 userId = 1; userId <= 3; ++userId) {
        table().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
            relationOf(userId, roomId));
      }
    }
    table().textMessageDao()->insertTextMessage(messageOf(1, 1, 10));
    table().textMessageDao()->insertTextMessage(messageOf(2, 2, 10, 1));
    endTurn();
  }
  // Destroying the cache writes its snapshot, so it has to go while the database file in m_dir
  // still exists.
  void TearDown() override { m_cache.reset(); }

  void start() {
    m_counting = new CountingStorage(
        new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("test.db"))));
    m_cache = std::make_unique<StorageCacheImpl>(m_counting, nullptr);
  }
  // The old cache must be gone before start() opens the file again: its destructor saves the
  // snapshot that the new cache is to read. DAO pointers and references taken earlier are dead
  // afterwards.
  void restart() {
    m_cache.reset();
    start();
  }

  // Reads and writes made through here pass by both the cache and the call counter, so a test can
  // ask for the expected answer without disturbing counts().
  storage_impl::StorageImpl &table() { return *m_counting->inner(); }
  SQLiteDatabase &database() { return table().sqliteDatabase(); }
  DaoCallCounts &counts() { return m_counting->counts(); }

  // Every answer the cache keeps, against the table's own, for ids and rooms up to these.
  void expectCacheEqualsTable(qint64 lastTextMessageId) {
    EXPECT_EQ(m_cache->userDao()->selectAllUsers(), table().userDao()->selectAllUsers());
    EXPECT_EQ(m_cache->roomDao()->selectAllRooms(), table().roomDao()->selectAllRooms());
    EXPECT_EQ(m_cache->userToRoomRelationDao()->selectAllUserToRoomRelations(),
              table().userToRoomRelationDao()->selectAllUserToRoomRelations());
    TextMessageDao *cached = m_cache->textMessageDao();
    TextMessageDao *stored = table().textMessageDao();
    // The range may run past the last stored message. An id without a row must also be answered as
    // the table answers it, and a later insert of that id must replace whatever the cache kept for
    // it.
    for (qint64 id = 1; id <= lastTextMessageId; ++id) {
      SCOPED_TRACE(id);
      EXPECT_EQ(cached->selectTextMessageByTextMessageId(id),
                stored->selectTextMessageByTextMessageId(id));
    }
    for (const qint64 roomId : {10, 11}) {
      SCOPED_TRACE(roomId);
      EXPECT_EQ(cached->selectTextMessageIdToLastModifiedByRoomId(roomId),
                stored->selectTextMessageIdToLastModifiedByRoomId(roomId));
      // Room 10 starts with two messages, so the sizes lie below, at and above its message count;
      // room 11 has none.
      for (const int pageSize : {1, 2, 10}) {
        EXPECT_EQ(cached->selectTextMessagePagesByRoomId(roomId, pageSize),
                  stored->selectTextMessagePagesByRoomId(roomId, pageSize));
      }
      EXPECT_EQ(bytesOf(cached->selectTextMessageTreeByRoomId(roomId)),
                bytesOf(stored->selectTextMessageTreeByRoomId(roomId)));
      EXPECT_EQ(ids(cached->selectSenderUserIdsByRoomId(roomId)),
                ids(stored->selectSenderUserIdsByRoomId(roomId)));
    }
    for (qint64 userId = 1; userId <= kUsers; ++userId) {
      EXPECT_EQ(bytesOf(cached->selectTextMessagePropertiesForRoomsOfUser(userId)),
                bytesOf(stored->selectTextMessagePropertiesForRoomsOfUser(userId)));
    }
    EXPECT_EQ(textOf(cached->selectIssueTextMessageHeaders(anyIssueFilter({10, 11}))),
              textOf(stored->selectIssueTextMessageHeaders(anyIssueFilter({10, 11}))));
  }

  QTemporaryDir m_dir;
  // Owned by the cache once start() has handed it over, so it dangles as soon as m_cache is reset.
  CountingStorage *m_counting = nullptr;
  std::unique_ptr<StorageCacheImpl> m_cache;
};

}  // namespace

TEST_F(StorageCacheConsistencyTest, TheStoredRowIsWhatEveryMemberHoldsAlsoAfterARestart) {
  expectCacheEqualsTable(3);  // every member holds the rooms now
  // A high surrogate without its low half has no valid UTF-8 form, so the text read back from the
  // database differs from the text given.
  const QString loneSurrogate = QStringLiteral("left ") + QChar(0xD800) + QStringLiteral(" right");

  TextMessage issue = issueOf(3, 1, 10);
  issue.setText(loneSurrogate);
  issue.mutableProperties().setIssueAssignees({5, 3});
  test_support::LogCapture capture;
  m_cache->textMessageDao()->insertTextMessage(issue);
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty());
  // Guards the case itself: if the row came back equal to the message, a cache that simply kept
  // its argument would pass the next comparison too.
  ASSERT_NE(table().textMessageDao()->selectTextMessageByTextMessageId(3), issue);
  expectCacheEqualsTable(3);

  // The reply moves to the new message's discussion and gets a text that is stored otherwise.
  TextMessage reply = messageOf(2, 2, 10, 3);
  reply.setText(loneSurrogate);
  reply.setLastModifiedUtcMillis(5000);
  m_cache->textMessageDao()->updateTextMessage(reply);
  // Unlike the insert, the update logs a failure for the differing row. The row is changed all the
  // same: its parent is now 3. A cache that took the log line for "nothing written" would go on
  // answering with the old parent 1.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Could not update TextMessage in database.")});
  const TextMessage stored = table().textMessageDao()->selectTextMessageByTextMessageId(2);
  EXPECT_NE(stored.text(), reply.text());
  EXPECT_EQ(stored.parentTextMessageId(), 3);
  expectCacheEqualsTable(3);

  capture.clear();
  restart();
  EXPECT_TRUE(capture.texts(QtCriticalMsg).isEmpty()) << capture.texts().join('\n').toStdString();
  // Calls made while the cache was starting are left out, so the count below covers just the two
  // reads that follow.
  counts().reset();
  EXPECT_EQ(bytesOf(m_cache->textMessageDao()->selectTextMessageTreeByRoomId(10)),
            bytesOf(table().textMessageDao()->selectTextMessageTreeByRoomId(10)));
  // Page size 2 was among those asked before the restart, so its pages were there to be saved.
  EXPECT_EQ(m_cache->textMessageDao()->selectTextMessagePagesByRoomId(10, 2),
            table().textMessageDao()->selectTextMessagePagesByRoomId(10, 2));
  EXPECT_EQ(counts().countOf("TextMessageDao"), 0);  // both came from the snapshot
  expectCacheEqualsTable(3);
}

// The cache is filled first, then changed in four members within one turn that fails at its last
// write. Everything the four earlier writes changed in memory has to be undone as well.
TEST_F(StorageCacheConsistencyTest, ATurnThatSqliteRolledBackLeavesNothingOfItInTheCache) {
  expectCacheEqualsTable(4);
  // Commits the setup, so that the rollback below can reach no further back than the writes of
  // this test.
  endTurn();
  // From here on no page may be added to the file.
  {
    SQLiteStatementWrapper pageCount(QStringLiteral("PRAGMA page_count"), database());
    ASSERT_TRUE(pageCount.nextRow());
    // With the limit at the present size, small rows still fit into free space of existing pages,
    // but a write that needs a new page fails.
    database().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount.readInt64()));
  }
  // The turn: a user renamed, a room renamed, a member gone, a message posted; then a message
  // too large for the file, after which SQLite has rolled the whole turn back.
  m_cache->userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("renamed")));
  m_cache->roomDao()->insertOrReplaceRoom(roomOf(11, QStringLiteral("renamed")));
  m_cache->userToRoomRelationDao()->deleteUserToRoomRelationByUserIdAndRoomId(3, 10);
  m_cache->textMessageDao()->insertTextMessage(readBy(messageOf(3, 1, 10, 1), {2}));
  TextMessage large = messageOf(4, 1, 10);
  // 100000 bytes exceed even SQLite's largest page of 65536, so the row needs overflow pages. The
  // full file then makes SQLite roll back the transaction, not just this insert.
  large.setText(QString(100000, QLatin1Char('x')));
  EXPECT_THROW(m_cache->textMessageDao()->insertTextMessage(large), DataLayerException);
  // The rename succeeded earlier in the same turn. Its absence proves that the whole turn was
  // undone, which the comparison after it relies on.
  EXPECT_EQ(table().userDao()->selectUserByUserId(1).userName(), QStringLiteral("u1"));
  expectCacheEqualsTable(4);

  // The event loop goes on: the turn ends without a failing commit, the next one writes.
  EXPECT_NO_THROW(endTurn());
  database().exec(QStringLiteral("PRAGMA max_page_count = 1000000"));
  // Id 4 is free again because the failed insert left no row.
  m_cache->textMessageDao()->insertTextMessage(large);
  endTurn();
  expectCacheEqualsTable(4);
  // Message 3 belonged to the turn that was rolled back and is not written again, so the list goes
  // from 2 to 4.
  EXPECT_EQ(m_cache->textMessageDao()->selectAllTextMessageIds().list(),
            (QList<qint64>{1, 2, 4}));
}

TEST_F(StorageCacheConsistencyTest, PrivateRoomsOfEveryPairFollowMembershipsAndRoomTypes) {
  const auto privateRoom = [](qint64 roomId) {
    return Room(roomId, RoomType::Private, QString(), RoomProperties(), 1000, 2000);
  };
  RoomDao *rooms = m_cache->roomDao();
  UserToRoomRelationDao *relations = m_cache->userToRoomRelationDao();
  const auto join = [&](qint64 userId, qint64 roomId) {
    relations->insertOrReplaceUserToRoomRelation(relationOf(userId, roomId));
  };
  // User 2 ends up in two private rooms, 20 with user 1 and 21 with user 3, so an answer per user
  // instead of per pair would show.
  rooms->insertOrReplaceRoom(privateRoom(20));
  join(1, 20);
  join(2, 20);
  rooms->insertOrReplaceRoom(privateRoom(21));
  join(2, 21);
  join(3, 21);

  // Walks all 16 combinations, so each pair is asked in both orders and each user also with
  // itself.
  const auto expectPairsAsTable = [&](const char *step) {
    SCOPED_TRACE(step);
    for (qint64 userId = 1; userId <= kUsers; ++userId) {
      for (qint64 otherUserId = 1; otherUserId <= kUsers; ++otherUserId) {
        EXPECT_EQ(ids(relations->selectPrivateRoomIdsByUserIds(userId, otherUserId)),
                  ids(table().userToRoomRelationDao()->selectPrivateRoomIdsByUserIds(
                      userId, otherUserId)))
            << userId << " and " << otherUserId;
      }
    }
  };
  expectPairsAsTable("first use");
  EXPECT_EQ(ids(relations->selectPrivateRoomIdsByUserIds(2, 1)), std::vector<qint64>{20});
  counts().reset();
  for (int i = 0; i < 3; ++i) {
    relations->selectPrivateRoomIdsByUserIds(1, 2);
  }
  // After the first use, neither the memberships nor the room types are read again for a pair.
  EXPECT_EQ(counts().countOf("UserToRoomRelationDao") + counts().countOf("RoomDao"), 0);

  join(3, 20);
  expectPairsAsTable("a third member");
  relations->deleteUserToRoomRelationByUserIdAndRoomId(1, 20);
  expectPairsAsTable("a member left");
  // Users 1 to 3 are already in room 10, so only its type changes here. The pairs must follow a
  // room write with no membership write beside it.
  rooms->insertOrReplaceRoom(privateRoom(10));
  expectPairsAsTable("a public room turned private");
  rooms->insertOrReplaceRoom(roomOf(10));
  expectPairsAsTable("and back");
  relations->deleteUserToRoomRelationByUserIdAndRoomId(2, 21);
  relations->deleteUserToRoomRelationByUserIdAndRoomId(3, 21);
  rooms->deleteRoomByRoomId(21);
  expectPairsAsTable("a room deleted");
  rooms->insertOrReplaceRoom(privateRoom(22));
  join(1, 22);
  join(4, 22);
  expectPairsAsTable("a new private room");
  endTurn();

  // Memberships without their room, which only a write around the foreign keys leaves.
  database().exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
  database().exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION VALUES (1, 5, x''), "
                                 "(4, 5, x'')"));
  database().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  // The raw SQL went past the cache, which must drop what it holds to see the new rows.
  m_cache->clearCache();
  expectPairsAsTable("a room without its row");
  // Room 22 has its row and room 5 has none, yet both count: a membership whose room is missing is
  // not filtered out.
  EXPECT_EQ(ids(relations->selectPrivateRoomIdsByUserIds(4, 1)), (std::vector<qint64>{5, 22}));
}
