/*
 * Checks the room names that RoomsDisplayNamesWatcher computes for a viewer and caches by room and
 * viewer. Asking for a name through roomDisplayName puts the pair into the cache; after a later
 * user or room update made through the engine, the watcher signals the cached pairs whose name
 * came out different. The update tests therefore ask first, change next, and compare m_changes
 * with the expected pairs.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include "EngineToolkitTestFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"

namespace engine_toolkit_test {
namespace {

// Users 1 "Anna", 2 "Bob", 3 (no nickname: shown by user name); private room 10 of Anna and
// Bob, unnamed public room 20 of all three, public room 30 named "Sales" of Anna, private room
// 40 whose other member is gone (the database keeps no membership without a user record).
class RoomsDisplayNamesWatcherTest : public EngineToolkitTest {
 protected:
  void SetUp() override {
    EngineToolkitTest::SetUp();
    addUser(userOf(1, QStringLiteral("Anna")));
    addUser(userOf(2, QStringLiteral("Bob")));
    addUser(userOf(3));
    addRoom(10, RoomType::Private);
    addMember(1, 10);
    addMember(2, 10);
    addRoom(20, RoomType::Public);
    addMember(1, 20);
    addMember(2, 20);
    addMember(3, 20);
    addRoom(30, RoomType::Public, QStringLiteral("Sales"));
    addMember(1, 30);
    addRoom(40, RoomType::Private);
    addMember(1, 40);
    m_watcher = RoomsDisplayNamesWatcher::instance(engine());
    // No context object limits this connection. It still ends in time, because the watcher is a
    // child of the engine, which TearDown destroys while the fixture is alive.
    QObject::connect(m_watcher, &RoomsDisplayNamesWatcher::roomDisplayNameChanged,
                     [this](qint64 roomId, qint64 userId) { m_changes.append({roomId, userId}); });
  }

  // Goes through the engine, since addUser would write the row without raising the event the
  // watcher needs. Only the nickname and the modification time are given new values.
  void renameUser(qint64 userId, const QString &nickname) {
    User user = engine()->userEngine()->userByUserId(userId);
    UserProperties properties = user.properties();
    properties.m_nickname = nickname;
    engine()->userEngine()->updateUser(User(user.userId(), user.userName(), user.passwordHash(),
                                            user.status(), user.isAdmin(), properties,
                                            user.createdUtcMillis(), 2000));
  }

  RoomsDisplayNamesWatcher *m_watcher = nullptr;
  QList<QPair<qint64, qint64>> m_changes;
};

TEST_F(RoomsDisplayNamesWatcherTest, InstanceIsOneNamedChildOfTheEngine) {
  EXPECT_EQ(m_watcher, RoomsDisplayNamesWatcher::instance(engine()));
  // Being a child ties the watcher's life to the engine, so each test starts with its own.
  EXPECT_EQ(m_watcher->parent(), engine());
  EXPECT_EQ(m_watcher->objectName(), QStringLiteral("RoomsDisplayNamesWatcher::instance"));
}

TEST_F(RoomsDisplayNamesWatcherTest, NamesRoomsForEachViewer) {
  struct Case {
    qint64 roomId;
    qint64 viewerId;
    QString name;
  };
  const QList<Case> cases = {
      {10, 1, QStringLiteral("Bob")},
      {10, 2, QStringLiteral("Anna")},
      // The viewer is listed too in an unnamed public room.
      {20, 1, QStringLiteral("Anna, Bob, user3")},
      {20, 3, QStringLiteral("Anna, Bob, user3")},
      {30, 1, QStringLiteral("Sales")},
      // No other member to name.
      {40, 1, QStringLiteral("40")},
  };
  test_support::LogCapture capture;
  for (const Case &c : cases) {
    // Joins both ids into one number for the failure text: room 20 seen by user 3 is 2003.
    SCOPED_TRACE(c.roomId * 100 + c.viewerId);
    EXPECT_EQ(m_watcher->roomDisplayName(c.roomId, c.viewerId), c.name);
    EXPECT_EQ(RoomsDisplayNamesWatcher::composeRoomDisplayName(c.roomId, c.viewerId, engine()),
              c.name);
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST_F(RoomsDisplayNamesWatcherTest, MissingRoomIsShownAsItsIdAndLogged) {
  test_support::LogCapture capture;
  EXPECT_EQ(m_watcher->roomDisplayName(99, 1), QStringLiteral("99"));
  // The quotes inside the text come from QDebug, which quotes a streamed QString.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("\"Room not found by roomId=99.\"")});
}

TEST_F(RoomsDisplayNamesWatcherTest, UserUpdateRefreshesOnlyCachedNamesThatChange) {
  // These three reads fill the cache, and just these pairs can be refreshed by the rename.
  EXPECT_EQ(m_watcher->roomDisplayName(10, 1), QStringLiteral("Bob"));
  EXPECT_EQ(m_watcher->roomDisplayName(10, 2), QStringLiteral("Anna"));
  EXPECT_EQ(m_watcher->roomDisplayName(20, 3), QStringLiteral("Anna, Bob, user3"));

  renameUser(2, QStringLiteral("Bobby"));

  // (10, 2) shows Anna, unchanged; nobody asked for (20, 1) or (20, 2).
  const QList<QPair<qint64, qint64>> expected = {{10, 1}, {20, 3}};
  // Lists are equal only in the same order, so the order of the signals is checked too.
  EXPECT_EQ(m_changes, expected);
  EXPECT_EQ(m_watcher->roomDisplayName(10, 1), QStringLiteral("Bobby"));
  EXPECT_EQ(m_watcher->roomDisplayName(20, 3), QStringLiteral("Anna, Bobby, user3"));
  EXPECT_EQ(m_watcher->roomDisplayName(10, 2), QStringLiteral("Anna"));
}

TEST_F(RoomsDisplayNamesWatcherTest, RoomUpdateRefreshesAndMembershipChangesDoNot) {
  EXPECT_EQ(m_watcher->roomDisplayName(20, 1), QStringLiteral("Anna, Bob, user3"));

  // A new member leaves the cached name as it was.
  addUser(userOf(5, QStringLiteral("Eve")));
  // Unlike addUser, this goes through the engine and does raise an event, so the empty m_changes
  // shows that the watcher does not react to it.
  engine()->userToRoomRelationEngine()->createUserToRoomRelation(
      UserToRoomRelation(5, 20, UserToRoomRelationProperties()));
  EXPECT_TRUE(m_changes.isEmpty());
  EXPECT_EQ(m_watcher->roomDisplayName(20, 1), QStringLiteral("Anna, Bob, user3"));

  const Room room = engine()->roomEngine()->roomByRoomId(20);
  // A name given to the room replaces the list of members.
  engine()->roomEngine()->updateRoom(Room(20, RoomType::Public, QStringLiteral("Team"),
                                          room.properties(), room.createdUtcMillis(), 2000));
  const QList<QPair<qint64, qint64>> expected = {{20, 1}};
  EXPECT_EQ(m_changes, expected);
  EXPECT_EQ(m_watcher->roomDisplayName(20, 1), QStringLiteral("Team"));
}

TEST_F(RoomsDisplayNamesWatcherTest, RoomDeletionDropsItsCachedNames) {
  EXPECT_EQ(m_watcher->roomDisplayName(30, 1), QStringLiteral("Sales"));
  engine()->roomEngine()->deleteRoomByRoomId(30);
  // Starts after the deletion, so the message can only come from the next read. A name left in the
  // cache would give "Sales" instead of the id.
  test_support::LogCapture capture;
  EXPECT_EQ(m_watcher->roomDisplayName(30, 1), QStringLiteral("30"));
  EXPECT_TRUE(capture.contains(QtCriticalMsg, QStringLiteral("\"Room not found by roomId=30.\"")));
}

}  // namespace
}  // namespace engine_toolkit_test
