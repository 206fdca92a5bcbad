/*
 * Checks rooms and the memberships that link users to rooms: lookups by user, room and pair, the
 * rooms and users that people share, and the foreign keys between the tables. The fixture stores a
 * few users and rooms, and each test adds memberships through join(). Rows that the DAOs could not
 * or need not write go in by raw SQL. The last tests load large tables and check the log lines and
 * the progress reports given during the load.
 */
#include "PercentUtil.h"
#include "LogCapture.h"
#include "RoomDao.h"
#include "StartProgress.h"
#include "StorageTestUtil.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"

using namespace storage_impl_test;

namespace {

// Users 1 to 5 and rooms 10 to 13 exist before each test, without memberships. Tests that count
// rows must add these to their own, and bulk rows start at id 100 to keep clear of them.
class MembershipDaoTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    for (qint64 id = 1; id <= 5; ++id) {
      m_storage->userDao()->insertOrReplaceUser(userOf(id, QStringLiteral("u%1").arg(id)));
    }
    for (qint64 id : {10, 11, 12, 13}) {
      m_storage->roomDao()->insertOrReplaceRoom(roomOf(id));
    }
  }
  UserToRoomRelationDao *relations() { return m_storage->userToRoomRelationDao(); }
  void join(qint64 userId, qint64 roomId, bool isModerator = false) {
    UserToRoomRelationProperties properties;
    properties.setIsModerator(isModerator);
    relations()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(userId, roomId, properties));
  }
  // Flattens the set to user, room, user, room, so {2, 10, 2, 11} stands for user 2 in rooms 10
  // and 11. The order of the set is kept and thus checked as well.
  static QList<qint64> pairsOf(const UserToRoomRelationSet &set) {
    QList<qint64> pairs;
    for (qsizetype i = 0; i < set.size(); ++i) {
      pairs << set.at(i).userId() << set.at(i).roomId();
    }
    return pairs;
  }
};

}  // namespace

TEST_F(MembershipDaoTest, RoomsRoundTripAndMissingOnesAreNull) {
  RoomDao *rooms = m_storage->roomDao();
  RoomProperties properties;
  properties.setCanUserSelfAddToThisRoom(true);
  // The id comes from a counter that explicit ids do not move, so it is 1 although rooms 10 to 13
  // exist. The umlaut checks that a name beyond ASCII survives storage.
  const Room room(rooms->nextRoomId(), RoomType::Private, QStringLiteral("Räume"), properties,
                  5, 6);
  rooms->insertOrReplaceRoom(room);
  EXPECT_EQ(rooms->selectRoomByRoomId(room.roomId()), room);
  EXPECT_TRUE(rooms->selectRoomByRoomId(999).isNull());
  EXPECT_EQ(rooms->selectAllRooms().roomIds(), (QList<qint64>{1, 10, 11, 12, 13}));
  rooms->deleteRoomByRoomId(room.roomId());
  EXPECT_TRUE(rooms->selectRoomByRoomId(room.roomId()).isNull());
}

TEST_F(MembershipDaoTest, UsersSharingRoomsAlwaysIncludeTheUser) {
  join(1, 10);
  join(2, 10);
  join(2, 11);
  join(3, 11);
  join(5, 12);
  struct Case {
    qint64 userId;
    QList<qint64> sharing;
  };
  // User 2 meets user 1 in room 10 and user 3 in room 11, which gives {1, 2, 3}. Users 1 and 3
  // share no room with each other, so neither appears in the other's list.
  const Case cases[] = {
      {2, {1, 2, 3}}, {1, {1, 2}}, {3, {2, 3}},
      {4, {4}},  // in no room
      {5, {5}},  // alone in a room
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.userId);
    EXPECT_EQ(relations()->selectUserIdsSharingRoomsWithUserId(c.userId).list(), c.sharing);
  }
}

TEST_F(MembershipDaoTest, PrivateRoomsOfAPairAreTheSharedOnesNotPublicOrWithoutARow) {
  // Writes the type code directly, because a code such as 7 has to get into the table without
  // going through RoomType.
  const auto typed = [](qint64 roomId, int typeCode) {
    return QStringLiteral("INSERT INTO ROOM VALUES (%1, %2, '', NULL, 0, 0)")
        .arg(roomId)
        .arg(typeCode);
  };
  database().exec(typed(20, 0));
  database().exec(typed(21, 0));
  database().exec(typed(22, 7));  // read back as a private room, so it counts as one
  for (const qint64 roomId : {10, 20, 22}) {
    join(1, roomId);
    join(2, roomId);
  }
  join(2, 21);
  join(3, 21);
  endTurn();
  // A membership without its room, which only a write around the foreign keys leaves.
  database().exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
  // Room 5 gets users 1 and 2 and so counts as shared by them; room 6 has user 3 alone and must
  // not turn up in a result.
  database().exec(QStringLiteral("INSERT INTO USER_TO_ROOM_RELATION VALUES (1, 5, x''), "
                                 "(2, 5, x''), (3, 6, x'')"));
  database().exec(QStringLiteral("PRAGMA foreign_keys = ON"));

  // Users 1 and 2 share rooms 5, 10, 20 and 22. Room 10 drops out as a public one, while 5 stays
  // although it has no ROOM row. Swapping the two users must not change the result.
  EXPECT_EQ(relations()->selectPrivateRoomIdsByUserIds(1, 2).list(),
            (QList<qint64>{5, 20, 22}));
  EXPECT_EQ(relations()->selectPrivateRoomIdsByUserIds(2, 1).list(),
            (QList<qint64>{5, 20, 22}));
  EXPECT_EQ(relations()->selectPrivateRoomIdsByUserIds(3, 2).list(), QList<qint64>{21});
  EXPECT_TRUE(relations()->selectPrivateRoomIdsByUserIds(1, 3).isEmpty());
  // The same user given twice yields nothing, although user 1 is in private rooms.
  EXPECT_TRUE(relations()->selectPrivateRoomIdsByUserIds(1, 1).isEmpty());
}

TEST_F(MembershipDaoTest, RelationsByUserRoomAndRoomList) {
  join(2, 11);
  join(1, 10);
  join(2, 10);
  join(3, 12);
  EXPECT_EQ(pairsOf(relations()->selectUserToRoomRelationsByUserId(2)),
            (QList<qint64>{2, 10, 2, 11}));
  EXPECT_EQ(pairsOf(relations()->selectUserToRoomRelationsByRoomId(10)),
            (QList<qint64>{1, 10, 2, 10}));
  // The result does not follow the order of the argument: room 12 is asked for first but comes
  // last.
  EXPECT_EQ(pairsOf(relations()->selectUserToRoomRelationsByRoomIds({12, 11})),
            (QList<qint64>{2, 11, 3, 12}));
  EXPECT_TRUE(relations()->selectUserToRoomRelationsByRoomIds({}).isEmpty());
  // User 3 and room 10 both exist; the missing pair alone makes the result null.
  EXPECT_TRUE(relations()->selectUserToRoomRelationByUserIdAndRoomId(3, 10).isNull());

  relations()->deleteUserToRoomRelationByUserIdAndRoomId(2, 10);
  EXPECT_EQ(pairsOf(relations()->selectUserToRoomRelationsByRoomId(10)),
            (QList<qint64>{1, 10}));
}

// A pair of user and room identifies the row, so a second write replaces the properties instead of
// adding a membership.
TEST_F(MembershipDaoTest, WritingAPairAgainKeepsOneRowWithTheNewProperties) {
  join(1, 10, false);
  join(1, 10, true);
  EXPECT_EQ(queryInt64(database(), QStringLiteral("SELECT COUNT(*) FROM USER_TO_ROOM_RELATION")),
            1);
  EXPECT_TRUE(
      relations()->selectUserToRoomRelationByUserIdAndRoomId(1, 10).properties().isModerator());
}

TEST_F(MembershipDaoTest, ForeignKeysGuardMembership) {
  EXPECT_THROW(join(99, 10), DataLayerException);
  EXPECT_THROW(join(1, 99), DataLayerException);
  join(1, 10);
  // A room with members cannot be deleted; its memberships have to be removed first.
  EXPECT_THROW(m_storage->roomDao()->deleteRoomByRoomId(10), DataLayerException);
}

TEST_F(MembershipDaoTest, ReadingAllMembershipsLogsStartEndAndNoProgressWhenEmpty) {
  test_support::LogCapture capture;
  EXPECT_TRUE(relations()->selectAllUserToRoomRelations().isEmpty());
  // With no rows there is no progress line, just the start and the end. The time taken varies, so
  // the text around it is compared and not the number.
  const QStringList lines = capture.texts(QtDebugMsg);
  ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.at(0), QStringLiteral("Reading 0 user-to-room relations..."));
  EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Done. Read 0 user-to-room relations in ")));
  EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" millis.")));
}

// Counts the calls of the handler, whose lambda captures nothing. The value outlives a test, so
// Reports sets it back to 0.
int g_startProgressReports = 0;

// Reading a whole table can outlast a service's start time-out, so both long loads report.
TEST_F(MembershipDaoTest, ReadingAllUsersAndMembershipsReportsStartProgress) {
  // 9000 users in 2 rooms, written in bulk past the DAO.
  database().exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 9099) "
      "INSERT INTO USER SELECT i, 'bulk' || i, '', 0, 0, NULL, 0, 0 FROM n"));
  database().exec(QStringLiteral("INSERT INTO ROOM VALUES (100, 1, '', NULL, 0, 0), "
                                 "(101, 1, '', NULL, 0, 0)"));
  database().exec(QStringLiteral(
      "INSERT INTO USER_TO_ROOM_RELATION SELECT USER.USER_ID, ROOM.ROOM_ID, NULL FROM USER, "
      "ROOM WHERE USER.USER_ID >= 100 AND ROOM.ROOM_ID >= 100"));
  // Removes the handler in its destructor, so it does not stay installed for later tests even if
  // this one ends early.
  struct Reports {
    Reports() {
      g_startProgressReports = 0;
      StartProgress::setHandler([] { ++g_startProgressReports; });
    }
    ~Reports() { StartProgress::setHandler(nullptr); }
  } const reports;

  // 9000 bulk users plus the 5 of the fixture. If one report comes per full block of rows, a block
  // of 4000 would fit both loads: 9005 rows give 2 reports and 18000 give 4.
  EXPECT_EQ(m_storage->userDao()->selectAllUsers().size(), 9005);
  EXPECT_EQ(g_startProgressReports, 2);
  EXPECT_EQ(relations()->selectAllUserToRoomRelations().size(), 18000);
  EXPECT_EQ(g_startProgressReports, 2 + 4);
  // Without a handler the same load must still run and leave the count at 6.
  StartProgress::setHandler(nullptr);
  relations()->selectAllUserToRoomRelations();
  EXPECT_EQ(g_startProgressReports, 6);
}

TEST_F(MembershipDaoTest, ReadingAllMembershipsLogsProgressEvery50000AndAtTheEnd) {
  // 1200 users in 100 rooms, written in bulk past the DAO.
  database().exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1299) "
      "INSERT INTO USER SELECT i, 'bulk' || i, '', 0, 0, NULL, 0, 0 FROM n"));
  database().exec(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
      "INSERT INTO ROOM SELECT i, 1, '', NULL, 0, 0 FROM n"));
  database().exec(QStringLiteral(
      "INSERT INTO USER_TO_ROOM_RELATION SELECT USER.USER_ID, ROOM.ROOM_ID, NULL FROM USER, "
      "ROOM WHERE USER.USER_ID >= 100 AND ROOM.ROOM_ID >= 100"));
  // Starts after the bulk writes, so that the captured lines are those of the load.
  test_support::LogCapture capture;
  const UserToRoomRelationSet all = relations()->selectAllUserToRoomRelations();
  // 1200 users times 100 rooms. The total is no multiple of 50000, so the final progress line is
  // separate from the regular ones: start, 50000, 100000, 120000 and end make the 5 lines
  // expected.
  EXPECT_EQ(all.size(), 120000);
  const QStringList lines = capture.texts(QtDebugMsg);
  ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
  EXPECT_EQ(lines.at(0), QStringLiteral("Reading 120000 user-to-room relations..."));
  EXPECT_EQ(lines.at(1), QStringLiteral("50000 - ") + formatPercent(50000, 120000));
  EXPECT_EQ(lines.at(2), QStringLiteral("100000 - ") + formatPercent(100000, 120000));
  EXPECT_EQ(lines.at(3), QStringLiteral("120000 - 100.00%"));
  EXPECT_TRUE(
      lines.at(4).startsWith(QStringLiteral("Done. Read 120000 user-to-room relations in ")));
}
