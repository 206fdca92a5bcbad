/*
 * Tests creating, updating, deleting and looking up the relations between users and rooms, using
 * event texts, Critical log lines and row counts. A deletion can name one pair, a whole room or a
 * whole user, and raises one event per relation removed. Each of these events carries the users to
 * notify, a set that reflects the memberships from before the deletion. Refused calls log one line
 * and change nothing.
 */
#include "EngineTestFixture.h"
#include "LogCapture.h"
#include "UserToRoomRelationEngine.h"

namespace engine_impl_test {
namespace {

class UserToRoomRelationEngineImplTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Only users and rooms are stored here, no relations, so each test knows the full content of
    // the relation table from its own addMember calls.
    for (const qint64 userId : {1, 2, 3, 4}) {
      addUser(userId);
    }
    addRoom(10);
    addRoom(20);
    addRoom(30);
    m_relations = m_engine->userToRoomRelationEngine();
  }

  // Owned by m_engine.
  UserToRoomRelationEngine *m_relations = nullptr;
};

TEST_F(UserToRoomRelationEngineImplTest, CreatesAndUpdatesWithTheirEvents) {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(true);
  m_relations->createUserToRoomRelation(UserToRoomRelation(1, 10, properties));
  EXPECT_EQ(m_relations->userToRoomRelationByUserIdAndRoomId(1, 10),
            UserToRoomRelation(1, 10, properties));

  // The same properties object is changed further, so the update carries both the moderator and
  // the archived flag.
  properties.setIsArchived(true);
  m_relations->updateUserToRoomRelation(UserToRoomRelation(1, 10, properties));
  EXPECT_EQ(m_relations->userToRoomRelationByUserIdAndRoomId(1, 10).properties(), properties);
  // One event per call, in the order of the calls.
  EXPECT_EQ(m_events, (QStringList{"RelationCreated 1:10", "RelationUpdated 1:10"}));
}

TEST_F(UserToRoomRelationEngineImplTest, RefusalsLogAndChangeNothing) {
  // addMember adds nothing to m_events, so the check for no events at the end covers just the
  // refused calls.
  addMember(1, 10);
  const struct {
    const char *label;
    std::function<void()> call;
    QString log;
  } rows[] = {
      {"create existing",
       [&] {
         UserToRoomRelationProperties properties;
         // The stored relation has default properties. With the pinned flag set here, a create
         // that overwrote it would show up in the last check of this test.
         properties.setIsPinned(true);
         m_relations->createUserToRoomRelation(UserToRoomRelation(1, 10, properties));
       },
       "UserToRoomRelation already exists"},
      {"create for a missing user",
       [&] {
         // Room 10 exists, so the missing user is the only ground for refusal; the next row turns
         // this round with a known user and a missing room.
         m_relations->createUserToRoomRelation(
             UserToRoomRelation(99, 10, UserToRoomRelationProperties()));
       },
       "\"User not found by userId=99.\""},
      {"create for a missing room",
       [&] {
         m_relations->createUserToRoomRelation(
             UserToRoomRelation(2, 99, UserToRoomRelationProperties()));
       },
       "\"Room not found by roomId=99.\""},
      {"update missing",
       [&] {
         m_relations->updateUserToRoomRelation(
             UserToRoomRelation(2, 10, UserToRoomRelationProperties()));
       },
       "\"UserToRoomRelation not found by userId=2 and roomId=10.\""},
      {"delete missing", [&] { m_relations->deleteUserToRoomRelationByUserIdAndRoomId(1, 20); },
       "\"UserToRoomRelation not found by userId=1 and roomId=20.\""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // A new capture for each row, so every call has to log exactly its own one line.
    test_support::LogCapture capture;
    row.call();
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{row.log});
  }
  EXPECT_TRUE(m_events.isEmpty());
  EXPECT_EQ(m_relations->allUserToRoomRelations().size(), 1);
  EXPECT_EQ(m_relations->userToRoomRelationByUserIdAndRoomId(1, 10).properties(),
            UserToRoomRelationProperties());
}

TEST_F(UserToRoomRelationEngineImplTest, DeletingOneRelationNotifiesEveryoneWhoSharedARoom) {
  addMember(1, 10);
  addMember(2, 10);
  addMember(1, 20);
  addMember(3, 20);
  addMember(4, 30);
  // User 3 is told although only room 20 is shared with user 1, not the room being left. User 4
  // shares no room with user 1 and is not told. User 1 is in the set too.
  m_relations->deleteUserToRoomRelationByUserIdAndRoomId(1, 10);
  EXPECT_EQ(m_events, QStringList{"RelationDeleted 1:10 notify={1,2,3}"});
  EXPECT_TRUE(m_relations->userToRoomRelationByUserIdAndRoomId(1, 10).isNull());
  // Five relations were added and one is gone.
  EXPECT_EQ(countRows("USER_TO_ROOM_RELATION"), 4);
}

TEST_F(UserToRoomRelationEngineImplTest, DeletingARoomsRelationsTellsEveryFormerMember) {
  // Added out of order on purpose of the check below, where the events come in ascending user id.
  addMember(3, 10);
  addMember(1, 10);
  addMember(2, 10);
  addMember(4, 20);
  // Each event sees its own row gone while the later ones still exist.
  QList<qint64> membersSeen;
  m_onEvent = [&](const EngineEvent &) {
    // Asks the engine from inside the event, so look-ups have to work while the deletion is still
    // under way.
    membersSeen.append(m_relations->userIdsByRoomId(10).size());
  };
  m_relations->deleteUserToRoomRelationsByRoomId(10);
  EXPECT_EQ(m_events, (QStringList{"RelationDeleted 1:10 notify={1,2,3}",
                                   "RelationDeleted 2:10 notify={1,2,3}",
                                   "RelationDeleted 3:10 notify={1,2,3}"}));
  // Three members shrink to 2, 1 and 0, yet all three events name {1,2,3}, so the set is fixed
  // before the first row goes.
  EXPECT_EQ(membersSeen, (QList<qint64>{2, 1, 0}));
  // Only user 4's relation to room 20 is left.
  EXPECT_EQ(countRows("USER_TO_ROOM_RELATION"), 1);
}

TEST_F(UserToRoomRelationEngineImplTest, DeletingAUsersRelationsTellsOneSetTakenBefore) {
  addMember(1, 10);
  addMember(2, 10);
  addMember(1, 20);
  addMember(3, 20);
  addMember(4, 30);
  m_relations->deleteUserToRoomRelationsByUserId(1);
  // A set worked out again after relation 1:10 was gone would give {1,3} for the second event, as
  // user 2 is met only in room 10.
  EXPECT_EQ(m_events, (QStringList{"RelationDeleted 1:10 notify={1,2,3}",
                                   "RelationDeleted 1:20 notify={1,2,3}"}));
  EXPECT_TRUE(m_relations->roomIdsByUserId(1).isEmpty());
}

TEST_F(UserToRoomRelationEngineImplTest, LookUps) {
  addMember(1, 10, true);
  addMember(2, 10);
  addMember(3, 10, true);
  addMember(2, 20);
  addMember(4, 30);
  EXPECT_EQ(m_relations->roomIdsByUserId(2).list(), (QList<qint64>{10, 20}));
  EXPECT_EQ(m_relations->userIdsByRoomId(10).list(), (QList<qint64>{1, 2, 3}));
  // User 2 is in rooms 10 and 20. Room 10 gives 1, 2 and 3, room 20 gives 2 again, and each id is
  // listed once.
  EXPECT_EQ(m_relations->userIdsSharingRoomsWithUserId(2), (QList<qint64>{1, 2, 3}));
  // A user alone in a room still shares it with themselves, so the list is not empty.
  EXPECT_EQ(m_relations->userIdsSharingRoomsWithUserId(4), QList<qint64>{4});
  EXPECT_EQ(m_relations->moderatorUserIdsByRoomId(10).list(), (QList<qint64>{1, 3}));
  // The only member of room 20 was added without the moderator flag.
  EXPECT_TRUE(m_relations->moderatorUserIdsByRoomId(20).isEmpty());
  EXPECT_EQ(m_relations->userToRoomRelationsByRoomIds(FlatSet<qint64>({20, 30})).size(), 2);
  EXPECT_EQ(m_relations->userToRoomRelationsByUserId(2).size(), 2);
  EXPECT_EQ(m_relations->userToRoomRelationsByRoomId(10).size(), 3);
  EXPECT_EQ(m_relations->allUserToRoomRelations().size(), 5);
  // User 4 and room 10 both exist; without a relation between them the result is null, not an
  // error.
  EXPECT_TRUE(m_relations->userToRoomRelationByUserIdAndRoomId(4, 10).isNull());
}

}  // namespace
}  // namespace engine_impl_test
