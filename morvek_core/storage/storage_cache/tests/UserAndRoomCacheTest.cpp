/*
 * Checks the user and room caches, which read their whole table on the first request and answer
 * from memory until cleared, and the picture caches, which keep nothing. Each cache sits on a
 * counting DAO, while expected values come from the SQLite DAO beneath it, so the counts show the
 * cache's own traffic. Writes must reach the table before memory, so that a write the table
 * refuses leaves the cached rows unchanged. A load that throws must leave the cache unloaded,
 * ready to try again.
 */
#include "CacheTestFixture.h"
#include "DataLayerException.h"
#include "RoomDao.h"
#include "RoomPicture.h"
#include "RoomPictureDao.h"
#include "UserDao.h"
#include "UserPicture.h"
#include "UserPictureDao.h"
#include "impl/RoomCache.h"
#include "impl/RoomPictureCache.h"
#include "impl/UserCache.h"
#include "impl/UserPictureCache.h"

using namespace storage_cache_test;
using storage_cache_impl::RoomCache;
using storage_cache_impl::RoomPictureCache;
using storage_cache_impl::UserCache;
using storage_cache_impl::UserPictureCache;

namespace {

// Rows go in as 3, 1, 2, so a cache that kept insertion order would differ from the expected id
// order. Alice is the only admin, which gives both values of the flag something to find.
class UserCacheTest : public CountingStorageTest {
 protected:
  void SetUp() override {
    CountingStorageTest::SetUp();
    sqlite().userDao()->insertOrReplaceUser(userOf(3, QStringLiteral("carol")));
    sqlite().userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("alice"), true));
    sqlite().userDao()->insertOrReplaceUser(userOf(2, QStringLiteral("bob")));
    // Building the cache reads nothing; the first request does.
    m_cache = std::make_unique<UserCache>(counting().userDao());
  }
  // Every read of the cache against the table.
  void expectSameAsTable() {
    // Taken from beneath the counter, so a test can call this helper as often as it likes and
    // still count loads exactly.
    UserDao *table = sqlite().userDao();
    EXPECT_EQ(m_cache->selectAllUsers(), table->selectAllUsers());
    EXPECT_EQ(m_cache->selectUsersByAdminFlag(true), table->selectUsersByAdminFlag(true));
    EXPECT_EQ(m_cache->selectUsersByAdminFlag(false), table->selectUsersByAdminFlag(false));
    // The range reaches past the stored ids on purpose: absent users must give the same answer as
    // the table does.
    for (qint64 id = 0; id <= 5; ++id) {
      EXPECT_EQ(m_cache->selectUserByUserId(id), table->selectUserByUserId(id)) << id;
    }
    // Covers names that are missing, differ only in case or are empty. The lookup in memory has to
    // follow the table's own matching rule for all of them.
    for (const char *name : {"alice", "bob", "carol", "dave", "ALICE", ""}) {
      const QString userName = QString::fromLatin1(name);
      EXPECT_EQ(m_cache->selectUserByUserName(userName), table->selectUserByUserName(userName))
          << name;
    }
  }

  std::unique_ptr<UserCache> m_cache;
};

}  // namespace

TEST_F(UserCacheTest, ReadsLoadTheTableOnceAndClearMakesTheNextReadLoadAgain) {
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserCache[0]"));
  expectSameAsTable();
  expectSameAsTable();
  // One DAO call for two full rounds: the lookups by id, name and admin flag are all answered from
  // the single selectAllUsers() result.
  EXPECT_EQ(counts().countOf(QStringLiteral("UserDao")), 1);
  EXPECT_EQ(counts().count(QStringLiteral("UserDao::selectAllUsers")), 1);
  // The number in brackets is how many users are held. It is 0 before the first load and again
  // after clear().
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserCache[3]"));
  EXPECT_EQ(m_cache->selectAllUsers().userIds().list(), (QList<qint64>{1, 2, 3}));

  m_cache->clear();
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserCache[0]"));
  EXPECT_EQ(m_cache->selectAllUsers().size(), 3);
  EXPECT_EQ(counts().count(QStringLiteral("UserDao::selectAllUsers")), 2);
}

TEST_F(UserCacheTest, WritesReachTheTableFirstAndMemoryAfter) {
  // The first write loads the table, which already holds the new row; it is held once.
  const qint64 id = m_cache->nextUserId();
  EXPECT_EQ(id, 1);  // the id counter, not the rows, hands out ids
  m_cache->insertOrReplaceUser(userOf(10, QStringLiteral("dave")));
  // User 10 appears once although the load triggered by the write had already seen the new row.
  EXPECT_EQ(m_cache->selectAllUsers().userIds().list(), (QList<qint64>{1, 2, 3, 10}));
  expectSameAsTable();

  // A rename: the old name stops finding the user.
  m_cache->insertOrReplaceUser(userOf(2, QStringLiteral("robert")));
  EXPECT_TRUE(m_cache->selectUserByUserName(QStringLiteral("bob")).isNull());
  EXPECT_EQ(m_cache->selectUserByUserName(QStringLiteral("robert")).userId(), 2);
  expectSameAsTable();

  m_cache->deleteUserByUserId(3);
  // Deleting by id has to remove the name lookup too, or carol would still be found.
  EXPECT_TRUE(m_cache->selectUserByUserName(QStringLiteral("carol")).isNull());
  m_cache->deleteUserByUserId(99);  // absent: nothing changes
  expectSameAsTable();
  // Insert, rename and delete were applied to the rows in memory; none of them caused a second
  // load.
  EXPECT_EQ(counts().count(QStringLiteral("UserDao::selectAllUsers")), 1);
  EXPECT_EQ(counts().count(QStringLiteral("UserDao::nextUserId")), 1);
}

TEST_F(UserCacheTest, AFailedWriteLeavesMemoryAsItWas) {
  // Loads the cache first, so there is something in memory that a failed write could damage.
  expectSameAsTable();
  // The table refuses a name that another user holds.
  EXPECT_THROW(m_cache->insertOrReplaceUser(userOf(2, QStringLiteral("alice"))),
               DataLayerException);
  // Makes the next call of this DAO method throw, standing in for a database error.
  counts().failNext(QStringLiteral("UserDao::deleteUserByUserId"));
  EXPECT_THROW(m_cache->deleteUserByUserId(1), DataLayerException);
  // Had memory been changed before the table refused, bob would be gone and alice would lead to
  // user 2.
  EXPECT_EQ(m_cache->selectUserByUserName(QStringLiteral("bob")).userId(), 2);
  EXPECT_EQ(m_cache->selectUserByUserName(QStringLiteral("alice")).userId(), 1);
  expectSameAsTable();
}

TEST_F(UserCacheTest, ALoadThatThrowsIsTriedAgainOnTheNextRead) {
  counts().failNext(QStringLiteral("UserDao::selectAllUsers"));
  EXPECT_THROW(m_cache->selectUserByUserId(1), DataLayerException);
  // The failed load must not leave an empty table marked as loaded, or user 1 would seem not to
  // exist.
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserCache[0]"));
  EXPECT_EQ(m_cache->selectUserByUserId(1).userName(), QStringLiteral("alice"));
  // The attempt that threw is counted too: one failure and one successful retry.
  EXPECT_EQ(counts().count(QStringLiteral("UserDao::selectAllUsers")), 2);
}

TEST_F(CountingStorageTest, RoomCacheHoldsTheTableAfterOneRead) {
  sqlite().roomDao()->insertOrReplaceRoom(roomOf(5, QStringLiteral("five")));
  sqlite().roomDao()->insertOrReplaceRoom(roomOf(2, QStringLiteral("two")));
  RoomCache cache(counting().roomDao());
  RoomDao *table = sqlite().roomDao();
  const auto expectSameAsTable = [&] {
    EXPECT_EQ(cache.selectAllRooms(), table->selectAllRooms());
    for (qint64 id = 0; id <= 6; ++id) {
      EXPECT_EQ(cache.selectRoomByRoomId(id), table->selectRoomByRoomId(id)) << id;
    }
  };
  // Empty brackets mean no set is held. A loaded table prints its size, so an empty but loaded
  // table can be told from an unloaded one.
  EXPECT_EQ(cache.toString(), QStringLiteral("RoomCache[]"));
  expectSameAsTable();
  EXPECT_EQ(cache.toString(), QStringLiteral("RoomCache[m_roomSetPtr->size()=2]"));

  // A new room, a replaced one and a deleted one turn {2, 5} into {3, 5}, all on the set already
  // in memory.
  cache.insertOrReplaceRoom(roomOf(3));
  cache.insertOrReplaceRoom(roomOf(5, QStringLiteral("renamed")));
  cache.deleteRoomByRoomId(2);
  cache.deleteRoomByRoomId(42);  // absent: nothing changes
  expectSameAsTable();
  EXPECT_EQ(cache.selectAllRooms().roomIds(), (QList<qint64>{3, 5}));
  EXPECT_EQ(counts().count(QStringLiteral("RoomDao::selectAllRooms")), 1);
  // Lookups by id search the held set and do not fall back to the table, even for ids that are
  // absent.
  EXPECT_EQ(counts().count(QStringLiteral("RoomDao::selectRoomByRoomId")), 0);

  counts().failNext(QStringLiteral("RoomDao::insertOrReplaceRoom"));
  EXPECT_THROW(cache.insertOrReplaceRoom(roomOf(7)), DataLayerException);
  // The insert threw, so room 7 must not have reached memory.
  EXPECT_TRUE(cache.selectRoomByRoomId(7).isNull());

  cache.clear();
  EXPECT_EQ(cache.toString(), QStringLiteral("RoomCache[]"));
  expectSameAsTable();
  // clear() gives up the set, and the next read makes the second and last load.
  EXPECT_EQ(counts().count(QStringLiteral("RoomDao::selectAllRooms")), 2);
}

TEST_F(CountingStorageTest, RoomCacheWriteBeforeAnyReadHoldsTheRoomOnce) {
  RoomCache cache(counting().roomDao());
  // Handing out an id does not need the rows, so the insert is the first thing to load them. By
  // then room 1 is in the table, and adding it again to the loaded set would show it twice.
  cache.insertOrReplaceRoom(roomOf(cache.nextRoomId()));
  EXPECT_EQ(cache.selectAllRooms().roomIds(), (QList<qint64>{1}));
  EXPECT_EQ(cache.selectAllRooms(), sqlite().roomDao()->selectAllRooms());
}

// Pictures are never held: every call, repeated or not, reaches the table.
TEST_F(CountingStorageTest, PictureCachesPassEveryCallThrough) {
  sqlite().userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("alice")));
  sqlite().roomDao()->insertOrReplaceRoom(roomOf(1));
  UserPictureCache users(counting().userPictureDao());
  RoomPictureCache rooms(counting().roomPictureDao());
  // The last argument is the modification time, which is why 20 is expected below, and 40 for the
  // room picture.
  const UserPicture userPicture(1, QByteArray("jpeg"), UserPictureProperties(), 10, 20);
  const RoomPicture roomPicture(1, QByteArray("png"), RoomPictureProperties(), 30, 40);
  // The second round repeats the same calls, so a picture or count kept from the first would show
  // up as a missing DAO call.
  for (int round = 0; round < 2; ++round) {
    users.insertOrReplaceUserPicture(userPicture);
    EXPECT_EQ(users.selectUserPictureByUserId(1), userPicture);
    EXPECT_EQ(users.selectUserPictureLastModifiedByUserId(1), 20);
    EXPECT_EQ(users.selectUserPictureLastModifiedByUserIds({1}),
              sqlite().userPictureDao()->selectUserPictureLastModifiedByUserIds({1}));
    EXPECT_EQ(users.countUserPictures(), 1);
    users.deleteUserPictureByUserId(1);
    EXPECT_TRUE(users.selectUserPictureByUserId(1).isNull());

    rooms.insertOrReplaceRoomPicture(roomPicture);
    EXPECT_EQ(rooms.selectRoomPictureByRoomId(1), roomPicture);
    EXPECT_EQ(rooms.selectRoomPictureLastModifiedByRoomId(1), 40);
    EXPECT_EQ(rooms.selectRoomPictureLastModifiedByRoomIds({1}),
              sqlite().roomPictureDao()->selectRoomPictureLastModifiedByRoomIds({1}));
    EXPECT_EQ(rooms.countRoomPictures(), 1);
    rooms.deleteRoomPictureByRoomId(1);
    EXPECT_EQ(rooms.countRoomPictures(), 0);
  }
  // Seven calls per round on each cache, times two rounds, gives 14. The comparison reads through
  // sqlite() are not part of it.
  EXPECT_EQ(counts().countOf(QStringLiteral("UserPictureDao")), 14);
  EXPECT_EQ(counts().countOf(QStringLiteral("RoomPictureDao")), 14);
  EXPECT_EQ(users.toString(), QStringLiteral("UserPictureCache[0]"));
  EXPECT_EQ(rooms.toString(), QStringLiteral("RoomPictureCache[0]"));
}
