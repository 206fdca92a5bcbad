/*
 * Checks the cache of room memberships, which loads the whole table once and answers every lookup
 * from it, including which users share a room. A write goes to the table first, then to memory,
 * and last to a callback that names the user concerned. If the table throws, the two later steps
 * must not happen. As in the other cache tests, the cache uses a counting DAO and expected values
 * come from the SQLite DAO beneath it.
 */
#include "CacheTestFixture.h"
#include "DataLayerException.h"
#include "RoomDao.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "impl/UserToRoomRelationCache.h"

using namespace storage_cache_test;
using storage_cache_impl::UserToRoomRelationCache;

namespace {

class UserToRoomRelationCacheTest : public CountingStorageTest {
 protected:
  void SetUp() override {
    CountingStorageTest::SetUp();
    for (qint64 id = 1; id <= 5; ++id) {
      sqlite().userDao()->insertOrReplaceUser(userOf(id, QStringLiteral("u%1").arg(id)));
    }
    for (qint64 id : {10, 11, 12, 13}) {
      sqlite().roomDao()->insertOrReplaceRoom(roomOf(id));
    }
    // Room 10 holds users 1 and 2, room 11 holds 2 and 3, and room 12 holds 5 alone. User 4 and
    // room 13 have no relation at all, for the empty cases.
    for (const auto &[userId, roomId] : {std::pair<qint64, qint64>{1, 10}, {2, 10}, {2, 11},
                                         {3, 11}, {5, 12}}) {
      sqlite().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
          relationOf(userId, roomId));
    }
    m_cache = std::make_unique<UserToRoomRelationCache>(counting().userToRoomRelationDao());
    // Records each call in order and keeps repeats, so tests can check how often and for whom the
    // cache reported.
    m_cache->setMembershipChangedCallback(
        [this](qint64 userId) { m_changedUserIds.append(userId); });
  }
  int tableReads() {
    return counts().count(QStringLiteral("UserToRoomRelationDao::selectAllUserToRoomRelations"));
  }
  void expectSameAsTable() {
    UserToRoomRelationDao *table = sqlite().userToRoomRelationDao();
    EXPECT_EQ(m_cache->selectAllUserToRoomRelations(), table->selectAllUserToRoomRelations());
    // Users 0 and 6 and rooms 9 and 14 do not exist; their answers must match the table as well.
    for (qint64 userId = 0; userId <= 6; ++userId) {
      SCOPED_TRACE(userId);
      EXPECT_EQ(m_cache->selectUserToRoomRelationsByUserId(userId),
                table->selectUserToRoomRelationsByUserId(userId));
      EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(userId),
                table->selectUserIdsSharingRoomsWithUserId(userId));
      for (qint64 roomId = 9; roomId <= 14; ++roomId) {
        EXPECT_EQ(m_cache->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId),
                  table->selectUserToRoomRelationByUserIdAndRoomId(userId, roomId));
      }
    }
    for (qint64 roomId = 9; roomId <= 14; ++roomId) {
      EXPECT_EQ(m_cache->selectUserToRoomRelationsByRoomId(roomId),
                table->selectUserToRoomRelationsByRoomId(roomId));
    }
    // Unsorted, with 10 twice and the unknown room 14, so order and duplicates must be handled the
    // way the table query does it.
    const QList<qint64> roomIds{12, 10, 14, 10};
    EXPECT_EQ(m_cache->selectUserToRoomRelationsByRoomIds(roomIds),
              table->selectUserToRoomRelationsByRoomIds(roomIds));
  }

  std::unique_ptr<UserToRoomRelationCache> m_cache;
  QList<qint64> m_changedUserIds;
};

}  // namespace

TEST_F(UserToRoomRelationCacheTest, EveryReadIsServedFromOneLoadOfTheTable) {
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserToRoomRelationCache[]"));
  expectSameAsTable();
  expectSameAsTable();
  // The total for the DAO equals the number of full loads, so no lookup went to the table by
  // another query.
  EXPECT_EQ(counts().countOf(QStringLiteral("UserToRoomRelationDao")), 1);
  EXPECT_EQ(tableReads(), 1);
  EXPECT_EQ(m_cache->toString().toStdString(),
            "UserToRoomRelationCache[m_bundlePtr->toString()="
            "UserToRoomRelationBundle[m_all.size()=5]]");

  m_cache->clear();
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserToRoomRelationCache[]"));
  expectSameAsTable();
  EXPECT_EQ(tableReads(), 2);
}

TEST_F(UserToRoomRelationCacheTest, UsersSharingRoomsAlwaysIncludeTheUserAndAreRemembered) {
  const struct {
    qint64 userId;
    QList<qint64> sharing;
  } cases[] = {
      {2, {1, 2, 3}}, {1, {1, 2}}, {3, {2, 3}},
      {4, {4}},  // in no room
      {5, {5}},  // alone in a room
  };
  // Sharing is direct only: user 1 meets 2 in room 10, and 2 meets 3 in room 11, but 3 is not in
  // the answer for 1.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.userId);
    EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(c.userId).list(), c.sharing);
  }
  // A change behind the cache's back does not show: the answers are remembered.
  sqlite().userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(relationOf(4, 12));
  EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(4).list(), (QList<qint64>{4}));
  EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(5).list(), (QList<qint64>{5}));
  // A write through the cache forgets every user's answer, not only the writer's.
  m_cache->insertOrReplaceUserToRoomRelation(relationOf(4, 12));
  // User 4 joined room 12, which changes the answer for 5. Forgetting only the answer for 4 would
  // leave 5 with the old {5}.
  EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(5).list(), (QList<qint64>{4, 5}));
  m_cache->deleteUserToRoomRelationByUserIdAndRoomId(2, 10);
  // Room 10 was all that users 1 and 2 had in common, so 1 is left with itself.
  EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(1).list(), (QList<qint64>{1}));
  expectSameAsTable();
}

TEST_F(UserToRoomRelationCacheTest, WritesReachTheTableFirstAndTellTheUserAfter) {
  // Written before any read: the load sees the new row, and memory holds it once.
  m_cache->insertOrReplaceUserToRoomRelation(relationOf(4, 13, true));
  EXPECT_EQ(m_cache->selectUserToRoomRelationsByRoomId(13).size(), 1);
  EXPECT_TRUE(m_cache->selectUserToRoomRelationByUserIdAndRoomId(4, 13).properties()
                  .isModerator());
  // Same user and room with the moderator flag turned off: the held relation must be replaced, not
  // joined by a second one.
  m_cache->insertOrReplaceUserToRoomRelation(relationOf(4, 13, false));
  m_cache->deleteUserToRoomRelationByUserIdAndRoomId(3, 11);
  m_cache->deleteUserToRoomRelationByUserIdAndRoomId(3, 12);  // absent
  expectSameAsTable();
  // One report per successful write, even for the replacement and for the delete that found
  // nothing.
  EXPECT_EQ(m_changedUserIds, (QList<qint64>{4, 4, 3, 3}));
  // The first write did the only load; the later ones changed the loaded data.
  EXPECT_EQ(tableReads(), 1);

  // Refused writes: memory stays, nobody is told.
  m_changedUserIds.clear();
  // The exception comes from the table step, so neither memory nor the callback is reached.
  EXPECT_THROW(m_cache->insertOrReplaceUserToRoomRelation(relationOf(99, 10)),
               DataLayerException);  // no such user
  counts().failNext(
      QStringLiteral("UserToRoomRelationDao::deleteUserToRoomRelationByUserIdAndRoomId"));
  EXPECT_THROW(m_cache->deleteUserToRoomRelationByUserIdAndRoomId(1, 10), DataLayerException);
  EXPECT_TRUE(m_changedUserIds.isEmpty());
  // The relation is still held after the failed delete, as it is still in the table.
  EXPECT_FALSE(m_cache->selectUserToRoomRelationByUserIdAndRoomId(1, 10).isNull());
  expectSameAsTable();
}

TEST_F(UserToRoomRelationCacheTest, ALoadThatThrowsIsTriedAgainOnTheNextRead) {
  counts().failNext(QStringLiteral("UserToRoomRelationDao::selectAllUserToRoomRelations"));
  EXPECT_THROW(m_cache->selectUserIdsSharingRoomsWithUserId(2), DataLayerException);
  // Nothing is held after the failed load, and no half-built answer for user 2 is remembered, so
  // the next call loads again and gets all three users.
  EXPECT_EQ(m_cache->toString(), QStringLiteral("UserToRoomRelationCache[]"));
  EXPECT_EQ(m_cache->selectUserIdsSharingRoomsWithUserId(2).list(), (QList<qint64>{1, 2, 3}));
}
