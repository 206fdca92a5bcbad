/*
 * Runs two engines against a real database file and checks what they store, return and announce.
 * The first fixture hooks m_onEvent and sorts created and deleted items into two lists, so a test
 * can compare the events with the rows the engine reads back. The second fixture builds session
 * snapshots from one letter and a user id, saves them singly or as a list, and takes them out
 * again. Its tests add users first, because a snapshot of a user that is not stored is dropped on
 * saving.
 */
#include "EngineTestFixture.h"
#include "LocalDataItemCreatedEngineEvent.h"
#include "LocalDataItemDao.h"
#include "LocalDataItemDeletedEngineEvent.h"
#include "LocalDataItemEngine.h"
#include "UserSessionSnapshotEngine.h"

namespace engine_impl_test {
namespace {

class LocalDataItemEngineImplTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The type is compared before each static_cast, because that cast checks nothing at run time.
    // Events of other types are passed over here.
    m_onEvent = [this](const EngineEvent &event) {
      if (event.type() == EngineEventType(EngineEventType::LocalDataItemCreatedEngineEvent)) {
        m_created.append(
            static_cast<const LocalDataItemCreatedEngineEvent &>(event).localDataItem());
      } else if (event.type() ==
                 EngineEventType(EngineEventType::LocalDataItemDeletedEngineEvent)) {
        m_deleted.append(
            static_cast<const LocalDataItemDeletedEngineEvent &>(event).localDataItem());
      }
    };
  }

  LocalDataItemEngine *items() { return m_engine->localDataItemEngine(); }

  static QList<qint64> idsFrom(qint64 first, int count) {
    QList<qint64> ids;
    for (int i = 0; i < count; ++i) {
      ids.append(first + i);
    }
    return ids;
  }

  QList<LocalDataItem> m_created;
  QList<LocalDataItem> m_deleted;
};

TEST_F(LocalDataItemEngineImplTest, ReadMarksAreCutIntoItemsOfAHundredIds) {
  // 101 ids are one more than a full item holds: ids 1 to 100 go into the first item and 101 alone
  // into the second.
  const QList<qint64> ids = idsFrom(1, 101);
  items()->createTextMessagesReadTimestampsItems(ids, 5000);

  // The last argument limits the number of items: -1 returns both, while 1 at the end of the test
  // returns just the first.
  const QList<LocalDataItem> stored =
      items()->localDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1);
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored, m_created);
  EXPECT_NE(stored.at(0).localDataItemId(), stored.at(1).localDataItemId());
  const QMap<qint64, qint64> first = stored.at(0).dataAsTextMessagesReadTimestamps();
  const QMap<qint64, qint64> second = stored.at(1).dataAsTextMessagesReadTimestamps();
  // QMap hands out its keys in ascending order, so this comparison with a list works because the
  // ids were made ascending.
  EXPECT_EQ(first.keys(), ids.mid(0, 100));
  EXPECT_EQ(second.keys(), ids.mid(100));
  for (const qint64 time : first.values() + second.values()) {
    EXPECT_EQ(time, 5000);
  }
  EXPECT_EQ(items()->localDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps,
                                              1),
            stored.mid(0, 1));
}

TEST_F(LocalDataItemEngineImplTest, ChunksFollowListOrderAndRepeatsCollapse) {
  // 250 ids with a repeat inside the first hundred: 100, 100 and 50 ids in list order.
  QList<qint64> ids = idsFrom(1000, 249);
  // The second 1000 lands at index 50, so the first hundred positions hold 1000 to 1098 with 1000
  // twice. The list is cut by position before the map drops the repeat, which gives 99 keys rather
  // than 100. The next items hold 1099 to 1198 and 1199 to 1248.
  ids.insert(50, 1000);
  items()->createTextMessagesReadTimestampsItems(ids, 7);

  ASSERT_EQ(m_created.size(), 3);
  EXPECT_EQ(m_created.at(0).dataAsTextMessagesReadTimestamps().size(), 99);
  EXPECT_EQ(m_created.at(1).dataAsTextMessagesReadTimestamps().keys(), ids.mid(100, 100));
  EXPECT_EQ(m_created.at(2).dataAsTextMessagesReadTimestamps().keys(), ids.mid(200));
}

TEST_F(LocalDataItemEngineImplTest, NoIdsStoreNothing) {
  items()->createTextMessagesReadTimestampsItems({}, 5000);
  EXPECT_EQ(countRows("LOCAL_DATA_ITEM"), 0);
  EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(LocalDataItemEngineImplTest, DeletingAnItemRaisesItsEventOnlyWhenItExists) {
  items()->createTextMessagesReadTimestampsItems({3, 4}, 9);
  ASSERT_EQ(m_created.size(), 1);
  const LocalDataItem item = m_created.at(0);

  // One item is stored, so its id plus 1000 matches no row. The call must leave the row alone and
  // stay silent.
  items()->deleteLocalDataItemByLocalDataItemId(item.localDataItemId() + 1000);
  EXPECT_TRUE(m_deleted.isEmpty());
  EXPECT_EQ(countRows("LOCAL_DATA_ITEM"), 1);

  items()->deleteLocalDataItemByLocalDataItemId(item.localDataItemId());
  ASSERT_EQ(m_deleted.size(), 1);
  // The event carries the whole item, not just its id, so listeners can still read the data after
  // the row has gone.
  EXPECT_EQ(m_deleted.at(0), item);
  EXPECT_EQ(countRows("LOCAL_DATA_ITEM"), 0);
}

class UserSessionSnapshotEngineImplTest : public EngineTest {
 protected:
  UserSessionSnapshotEngine *snapshots() { return m_engine->userSessionSnapshotEngine(); }

  // Repeating one byte 32 times gives each letter its own session id, and the ids sort in the
  // order of the letters.
  static UserSessionSnapshot snapshotOf(char sessionByte, qint64 userId) {
    return UserSessionSnapshot(QByteArray(32, sessionByte), userId,
                               UserSessionSnapshotProperties(), 1000 + userId);
  }

  // Sorting makes the comparison independent of the order in which the engine returns the
  // snapshots.
  static QList<QByteArray> sessionIdsOf(QList<UserSessionSnapshot> list) {
    QList<QByteArray> ids;
    for (const UserSessionSnapshot &snapshot : list) {
      ids.append(snapshot.userSessionId());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(UserSessionSnapshotEngineImplTest, SavingAListKeepsOnlySnapshotsOfStoredUsers) {
  addUser(1);
  addUser(2);
  // User 1 is stored, so if 'z' is gone later, the list save replaced it. The filter on stored
  // users cannot be the cause.
  snapshots()->saveUserSessionSnapshot(snapshotOf('z', 1));

  // The earlier snapshots go; user 3 is not stored.
  snapshots()->saveUserSessionSnapshots(
      {snapshotOf('a', 1), snapshotOf('b', 3), snapshotOf('c', 2)});

  const QList<UserSessionSnapshot> taken = snapshots()->takeAllUserSessionSnapshots();
  EXPECT_EQ(sessionIdsOf(taken), (QList<QByteArray>{QByteArray(32, 'a'), QByteArray(32, 'c')}));
  EXPECT_EQ(countRows("USER_SESSION_SNAPSHOT"), 0);
  // Taking also deletes, so a second call finds nothing.
  EXPECT_TRUE(snapshots()->takeAllUserSessionSnapshots().isEmpty());
  EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(UserSessionSnapshotEngineImplTest, SavingOneReplacesTheSessionsSnapshot) {
  addUser(1);
  snapshots()->saveUserSessionSnapshot(snapshotOf('a', 1));
  // Session and user match the first snapshot and only the last argument differs, 9999 against
  // 1001. Equality below therefore tells which of the two was kept.
  const UserSessionSnapshot newer(QByteArray(32, 'a'), 1, UserSessionSnapshotProperties(), 9999);
  snapshots()->saveUserSessionSnapshot(newer);

  const QList<UserSessionSnapshot> taken = snapshots()->takeAllUserSessionSnapshots();
  ASSERT_EQ(taken.size(), 1);
  EXPECT_EQ(taken.at(0), newer);
}

TEST_F(UserSessionSnapshotEngineImplTest, SavingOneOfAMissingUserOnlyRemovesTheOldOne) {
  addUser(1);
  snapshots()->saveUserSessionSnapshot(snapshotOf('a', 1));
  snapshots()->saveUserSessionSnapshot(snapshotOf('b', 1));

  // User 5 is not stored. The old row of session 'a' is removed all the same and no new one is
  // written, so one row is left.
  snapshots()->saveUserSessionSnapshot(
      UserSessionSnapshot(QByteArray(32, 'a'), 5, UserSessionSnapshotProperties(), 1));
  EXPECT_EQ(countRows("USER_SESSION_SNAPSHOT"), 1);

  // Deleting by session 'b' empties the table, which proves that the row left over was that of
  // 'b'.
  snapshots()->deleteUserSessionSnapshotByUserSessionId(QByteArray(32, 'b'));
  EXPECT_EQ(countRows("USER_SESSION_SNAPSHOT"), 0);
}

}  // namespace
}  // namespace engine_impl_test
