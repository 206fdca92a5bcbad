#include <gtest/gtest.h>

#include <QMap>

#include "EngineToolkitTestFixture.h"
#include "LogCapture.h"
#include "UsersToRoomsChartBuilder.h"

namespace engine_toolkit_test {
namespace {

// Users 1 to 4 and admin 5, each last modified at 100 times its id. Room 10 (last modified
// 1010) has members 1 and 2; user 3 wrote in it and left. Room 20 (1020) has members 4 and 5,
// room 30 (1030) member 4 only.
class UsersToRoomsChartBuilderTest : public EngineToolkitTest {
 protected:
  void SetUp() override {
    EngineToolkitTest::SetUp();
    for (qint64 userId = 1; userId <= 5; ++userId) {
      addUser(userOf(userId, QString(), userId == 5, userId * 100));
    }
    addRoom(10, RoomType::Public, QStringLiteral("ten"), 1010);
    addRoom(20, RoomType::Public, QStringLiteral("twenty"), 1020);
    addRoom(30, RoomType::Public, QStringLiteral("thirty"), 1030);
    addMember(1, 10);
    addMember(2, 10);
    addMember(4, 20);
    addMember(5, 20);
    addMember(4, 30);
    addMessage(100, 3, 10);
    addMessage(101, 1, 10);
  }

  static QMap<qint64, qint64> usersAt(std::initializer_list<qint64> userIds) {
    QMap<qint64, qint64> map;
    for (const qint64 userId : userIds) {
      map.insert(userId, userId * 100);
    }
    return map;
  }

  static UserToRoomRelationSet relationsOf(std::initializer_list<QPair<qint64, qint64>> pairs) {
    QList<UserToRoomRelation> relations;
    for (const auto &[userId, roomId] : pairs) {
      relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
    }
    return UserToRoomRelationSet(relations);
  }
};

TEST_F(UsersToRoomsChartBuilderTest, BuildsTheChartOfEachKindOfUser) {
  addUser(userOf(6, QString(), false, 600));
  struct Case {
    qint64 targetUserId;
    QMap<qint64, qint64> users;
    QMap<qint64, qint64> rooms;
    UserToRoomRelationSet relations;
  };
  const QList<Case> cases = {
      // In no room: only themselves.
      {6, usersAt({6}), {}, {}},
      // The former member 3 who wrote in room 10 is a user of the chart but no relation.
      {1, usersAt({1, 2, 3}), {{10, 1010}}, relationsOf({{1, 10}, {2, 10}})},
      {4, usersAt({4, 5}), {{20, 1020}, {30, 1030}}, relationsOf({{4, 20}, {5, 20}, {4, 30}})},
      // An admin sees every user but only their own rooms.
      {5, usersAt({1, 2, 3, 4, 5, 6}), {{20, 1020}}, relationsOf({{4, 20}, {5, 20}})},
  };
  test_support::LogCapture capture;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.targetUserId);
    const UsersToRoomsChart chart = UsersToRoomsChartBuilder(c.targetUserId, engine()).build();
    EXPECT_FALSE(chart.isNull());
    EXPECT_EQ(chart.targetUserId(), c.targetUserId);
    EXPECT_EQ(chart.userIdToLastModifiedPairs(), c.users);
    EXPECT_EQ(chart.roomIdToLastModifiedPairs(), c.rooms);
    EXPECT_EQ(chart.userToRoomRelations(), c.relations);
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST_F(UsersToRoomsChartBuilderTest, UnrestrictedUsersAreEveryone) {
  EXPECT_EQ(UsersToRoomsChartBuilder(1, engine()).users(false).userIds(),
            FlatSet<qint64>({1, 2, 3, 4, 5}));
}

TEST_F(UsersToRoomsChartBuilderTest, MissingTargetIsLoggedAndNotAdded) {
  test_support::LogCapture capture;
  const UsersToRoomsChart chart = UsersToRoomsChartBuilder(77, engine()).build();
  EXPECT_EQ(chart.targetUserId(), 77);
  EXPECT_TRUE(chart.userIdToLastModifiedPairs().isEmpty());
  EXPECT_TRUE(chart.roomIdToLastModifiedPairs().isEmpty());
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("\"User not found by userId=77.\"")});
}

}  // namespace
}  // namespace engine_toolkit_test
