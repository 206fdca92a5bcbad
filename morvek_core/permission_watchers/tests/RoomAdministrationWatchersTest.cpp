/*
 * Checks what the room watchers decide for a fixed set of users, rooms and memberships. SetUp
 * stores those records, the case table pairs a watcher factory with the permission it must yield,
 * and the Rules test hands the engine and the table to expectDecisions. The other tests build
 * watchers directly: one compares the critical messages logged during construction, two change
 * relations through the engine and compare the permission and the number of changes. The table
 * leans on the exact ids of SetUp, so moving one membership there can alter the outcome of several
 * rows.
 */
#include "AddUserToPublicRoomPermissionWatcher.h"
#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "CanUserSelfAddToRoomPermissionWatcher.h"
#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"
#include "ClonePublicRoomPermissionWatcher.h"
#include "CreatePrivateRoomPermissionWatcher.h"
#include "CreatePublicRoomPermissionWatcher.h"
#include "DeleteRoomPermissionWatcher.h"
#include "LogCapture.h"
#include "ModeratePublicRoomPermissionWatcher.h"
#include "RemoveUserFromPublicRoomPermissionWatcher.h"
#include "SetPublicRoomModeratorPermissionWatcher.h"
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"
#include "UserToRoomRelationEngine.h"
#include "WatcherCaseTable.h"

namespace permission_watchers_test {
namespace {

const QString kLastModerator = QStringLiteral("Cannot disable the last moderator in this room.");
const QString kNeedsModeration = QStringLiteral("Room moderator or Admin privilege required");
const QString kInactive = QStringLiteral("UserStatus must be active.");
const QString kPublicOnly = QStringLiteral("Only RoomType::Public is allowed");

// Each arg() call fills the lowest-numbered marker still left, so the user id must come first:
// noRelationText(4, 10) yields userId=4 and roomId=10. The same text serves as a refusal reason in
// the table and, wrapped in quotes, as an expected log message.
QString noRelationText(qint64 userId, qint64 roomId) {
  return QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.")
      .arg(userId)
      .arg(roomId);
}

// The basic permissions are the built-in all-Granted ones.
//   users: 1 admin, 2 plain, 3 plain, 4 plain, 5 suspended admin, 6 who may create no rooms,
//          8 plain, 9 plain (77 has no record)
//   rooms: 10 public, no self-adding, self-removal: moderator 2, members 3 and 5
//          11 public, self-adding, no self-removal: moderators 2 and 8, members 1, 3, 6, 9
//          12 private of 3 and 4; 13 private of 1 and 9
class RoomAdministrationWatchersTest : public PermissionWatcherTest {
 protected:
  void SetUp() override {
    PermissionWatcherTest::SetUp();
    addUser(1, true);
    for (const qint64 userId : {2, 3, 4, 8, 9}) {
      addUser(userId);
    }
    // Both an admin and a member of room 10, so when the delete and moderate rows refuse user 5,
    // the cause is the status and not a missing relation or right.
    addUser(5, true, UserStatus::Suspended);
    GlobalPermissions noRooms;
    // Only the two creation flags are denied. User 6 is also a member of room 11, so the refused
    // clone of that room comes from the flags and not from a missing membership.
    noRooms.m_canCreatePrivateRoom = PermissionState::Denied;
    noRooms.m_canCreatePublicRoom = PermissionState::Denied;
    addUser(6, false, UserStatus::Active, noRooms);

    addPublicRoom(10, false, true);
    addPublicRoom(11, true, false);
    addRoom(12, RoomType::Private);
    addRoom(13, RoomType::Private);
    // Room 10 has a single moderator and room 11 has two. Unsetting or removing user 2 in room 10
    // is therefore refused, while in room 11 one of 2 and 8 can go as long as the other stays.
    addMember(2, 10, true);
    addMember(3, 10);
    addMember(5, 10);
    addMember(2, 11, true);
    addMember(8, 11, true);
    for (const qint64 userId : {1, 3, 6, 9}) {
      addMember(userId, 11);
    }
    // Users 3 and 4 share this private room, which is why a second one between them is refused; 3
    // and 2 share only public rooms, so that request is granted.
    addMember(3, 12);
    addMember(4, 12);
    addMember(1, 13);
    addMember(9, 13);
  }

  // Writes the room straight to the DAO with both self-service flags taken from the arguments. The
  // room is named after its id, for example room10 for 10, and since the call inserts or replaces,
  // a repeated id overwrites the earlier room.
  void addPublicRoom(qint64 roomId, bool canSelfAdd, bool canSelfRemove) {
    RoomProperties properties;
    properties.setCanUserSelfAddToThisRoom(canSelfAdd);
    properties.setCanUserSelfRemoveFromThisRoom(canSelfRemove);
    m_storage->roomDao()->insertOrReplaceRoom(Room(
        roomId, RoomType::Public, QStringLiteral("room%1").arg(roomId), properties, 1000, 1000));
  }
};

// The add-user watchers take the engine before their skip flag.
template <typename Watcher, typename Rooms>
std::function<PermissionWatcher *(Engine *)> addOf(qint64 targetUserId, Rooms rooms,
                                                   qint64 requesterUserId, bool skipUserLookUp) {
  // The closure copies its arguments, so the factory can run after addOf has returned. Rooms is
  // deduced from the call: the literal 10 is kept as an int and converted when the watcher is
  // constructed, whereas a list of ids stays a QList.
  return [=](Engine *engine) {
    return new Watcher(targetUserId, rooms, requesterUserId, engine, skipUserLookUp);
  };
}

// The position of the ids differs between the watchers. CreatePrivate takes the partner before the
// requester, SetModerator the room, the target, the new flag and then the requester, and Remove
// the target, the room and the requester. Swapped ids still compile and merely test another
// situation: Remove with 3, 10, 2 means that moderator 2 takes user 3 out of room 10.
std::vector<WatcherCase> roomAdministrationCases() {
  using CreatePrivate = CreatePrivateRoomPermissionWatcher;
  using CreatePublic = CreatePublicRoomPermissionWatcher;
  using Clone = ClonePublicRoomPermissionWatcher;
  using Delete = DeleteRoomPermissionWatcher;
  using Moderate = ModeratePublicRoomPermissionWatcher;
  using SetModerator = SetPublicRoomModeratorPermissionWatcher;
  using Add = AddUserToPublicRoomPermissionWatcher;
  using AddToRooms = AddUserToPublicRoomsPermissionWatcher;
  using Remove = RemoveUserFromPublicRoomPermissionWatcher;
  using SelfAdd = CanUserSelfAddToRoomPermissionWatcher;
  using SelfRemove = CanUserSelfRemoveFromRoomPermissionWatcher;
  using Pinned = SetRoomPinnedOrArchivedOrMutedPermissionWatcher;
  using Ids = QList<qint64>;
  // Admin rights count differently from watcher to watcher: admin 1, who has no relation to room
  // 10, may delete it but may neither moderate it nor set its moderators. For a list of rooms,
  // each one has to pass: user 8 moderates 11 but has no relation to 10, so adding 4 to both is
  // refused. An empty list leaves nothing to refuse and is granted, even to a user who moderates
  // nothing.
  return {
      // Oneself is refused before the permissions are looked at.
      {"private: with oneself", watcherOf<CreatePrivate>(6, 6),
       denied("Private chat with yourself")},
      {"private: without the global flag", watcherOf<CreatePrivate>(2, 6), denied()},
      {"private: no partner named", watcherOf<CreatePrivate>(-1, 4), granted()},
      {"private: no partner named, no flag", watcherOf<CreatePrivate>(-1, 6), denied()},
      {"private: a second room with the partner", watcherOf<CreatePrivate>(4, 3), denied()},
      {"private: a new partner", watcherOf<CreatePrivate>(2, 3), granted()},

      {"public: plain user", watcherOf<CreatePublic>(4), granted()},
      {"public: without the global flag", watcherOf<CreatePublic>(6), denied()},
      {"public: suspended admin", watcherOf<CreatePublic>(5), denied()},
      {"public: no user record", watcherOf<CreatePublic>(77), denied()},

      {"clone: room missing", watcherOf<Clone>(99, 3), denied("Room not found by roomId=99.")},
      {"clone: private room", watcherOf<Clone>(12, 3), denied("Only Public room can be cloned")},
      {"clone: no member", watcherOf<Clone>(10, 4), denied(noRelationText(4, 10))},
      {"clone: member", watcherOf<Clone>(10, 3), granted()},
      {"clone: member without the global flag", watcherOf<Clone>(11, 6), denied()},

      {"delete: no user record", watcherOf<Delete>(10, 77), denied("User not found by userId=77.")},
      {"delete: suspended admin", watcherOf<Delete>(10, 5), denied(kInactive)},
      {"delete: room missing", watcherOf<Delete>(99, 3), denied("Room not found by roomId=99.")},
      {"delete: admin who is no member", watcherOf<Delete>(10, 1), granted()},
      {"delete: no member", watcherOf<Delete>(10, 4), denied(noRelationText(4, 10))},
      {"delete: member of a private room", watcherOf<Delete>(12, 4), granted()},
      {"delete: moderator", watcherOf<Delete>(10, 2), granted()},
      {"delete: plain member of a public room", watcherOf<Delete>(10, 3),
       denied("Unhandled RoomType:Public")},

      {"moderate: no user record", watcherOf<Moderate>(10, 77),
       denied("User not found by userId=77.")},
      {"moderate: suspended admin", watcherOf<Moderate>(10, 5), denied(kInactive)},
      {"moderate: room missing", watcherOf<Moderate>(99, 2),
       denied("Room not found by roomId=99.")},
      {"moderate: admin who is no member", watcherOf<Moderate>(10, 1),
       denied(noRelationText(1, 10))},
      {"moderate: private room", watcherOf<Moderate>(12, 3),
       denied("The meeting room type expected.")},
      {"moderate: moderator", watcherOf<Moderate>(10, 2), granted()},
      {"moderate: admin member", watcherOf<Moderate>(11, 1), granted()},
      {"moderate: plain member", watcherOf<Moderate>(10, 3),
       denied("Moderator or admin rights required")},

      {"moderator: requester no member", watcherOf<SetModerator>(10, 3, true, 4),
       denied(noRelationText(4, 10))},
      {"moderator: admin who is no member", watcherOf<SetModerator>(10, 3, true, 1),
       denied(noRelationText(1, 10))},
      {"moderator: plain member", watcherOf<SetModerator>(10, 3, true, 3),
       denied(kNeedsModeration)},
      {"moderator: admin member", watcherOf<SetModerator>(11, 3, true, 1), granted()},
      {"moderator: private room", watcherOf<SetModerator>(13, 9, true, 1),
       denied("Cannot set moderator for private room.")},
      {"moderator: target no member", watcherOf<SetModerator>(10, 4, true, 2),
       denied(noRelationText(4, 10))},
      {"moderator: already one", watcherOf<SetModerator>(10, 2, true, 2),
       denied("The target user is already moderator")},
      {"moderator: already none", watcherOf<SetModerator>(10, 3, false, 2),
       denied("The target user is already not moderator")},
      {"moderator: unset the only one", watcherOf<SetModerator>(10, 2, false, 2),
       denied(kLastModerator)},
      {"moderator: unset one of two", watcherOf<SetModerator>(11, 8, false, 2), granted()},
      {"moderator: set", watcherOf<SetModerator>(10, 3, true, 2), granted()},

      {"add: plain member, no self-adding", addOf<Add>(4, 10, 3, false), denied()},
      {"add: moderator", addOf<Add>(4, 10, 2, false), granted()},
      {"add: target missing", addOf<Add>(77, 10, 2, false), denied("User is not exists")},
      {"add: target missing, not looked up", addOf<Add>(77, 10, 2, true), granted()},
      // Who may add themselves may add others as well.
      {"add: self-adding room", addOf<Add>(4, 11, 9, false), granted()},
      {"add: already a member", addOf<Add>(3, 10, 2, false), denied("User is already in Room")},
      {"add: room missing", addOf<Add>(4, 99, 2, false), denied()},
      {"add: private room", addOf<Add>(9, 12, 3, false), denied()},

      {"add to rooms: moderator of both", addOf<AddToRooms>(4, Ids{10, 11}, 2, false), granted()},
      {"add to rooms: moderator of one", addOf<AddToRooms>(4, Ids{11, 10}, 8, false), denied()},
      {"add to rooms: first refusal", addOf<AddToRooms>(3, Ids{11, 10}, 2, false),
       denied("User is already in Room")},
      {"add to rooms: none", addOf<AddToRooms>(4, Ids{}, 4, false), granted()},

      {"remove: plain member removes another", watcherOf<Remove>(3, 10, 9), denied()},
      {"remove: admin who is no member", watcherOf<Remove>(3, 10, 1), denied()},
      {"remove: target no member", watcherOf<Remove>(4, 10, 2), denied(noRelationText(4, 10))},
      {"remove: the only moderator leaves", watcherOf<Remove>(2, 10, 2),
       denied("Removing last Moderator from Public Room is forbidden")},
      {"remove: moderator removes a member", watcherOf<Remove>(3, 10, 2), granted()},
      {"remove: a moderator of two", watcherOf<Remove>(2, 11, 8), granted()},
      {"remove: member leaves", watcherOf<Remove>(3, 10, 3), granted()},
      {"remove: member leaves, no self-removal", watcherOf<Remove>(9, 11, 9), denied()},
      {"remove: moderator leaves, no self-removal", watcherOf<Remove>(8, 11, 8), granted()},

      {"self-add: room missing", watcherOf<SelfAdd>(99, 4), denied("Room not found by roomId=99.")},
      {"self-add: private room", watcherOf<SelfAdd>(12, 4), denied(kPublicOnly)},
      {"self-add: admin", watcherOf<SelfAdd>(10, 1), granted()},
      {"self-add: not allowed", watcherOf<SelfAdd>(10, 4), denied()},
      {"self-add: allowed", watcherOf<SelfAdd>(11, 4), granted()},

      {"self-remove: room missing", watcherOf<SelfRemove>(99, 3),
       denied("Room not found by roomId=99.")},
      {"self-remove: private room", watcherOf<SelfRemove>(12, 3), denied(kPublicOnly)},
      {"self-remove: moderator", watcherOf<SelfRemove>(11, 8), granted()},
      {"self-remove: admin", watcherOf<SelfRemove>(11, 1), granted()},
      {"self-remove: not allowed", watcherOf<SelfRemove>(11, 9), denied()},
      {"self-remove: allowed", watcherOf<SelfRemove>(10, 3), granted()},

      {"pinned: room missing", watcherOf<Pinned>(99, 3), denied()},
      {"pinned: no member", watcherOf<Pinned>(10, 4), denied()},
      {"pinned: member", watcherOf<Pinned>(10, 3), granted()},
  };
}

TEST_F(RoomAdministrationWatchersTest, Rules) {
  test_support::LogCapture capture;  // Moderator checks of non-members log.
  expectDecisions(engine(), roomAdministrationCases());
}

TEST_F(RoomAdministrationWatchersTest, PinnedWatcherLogsWhatIsMissing) {
  // Installed before the watchers because the messages are logged while their constructors run;
  // this test doesn't call permission() at all.
  test_support::LogCapture capture;
  SetRoomPinnedOrArchivedOrMutedPermissionWatcher missingRoom(99, 3, engine());
  SetRoomPinnedOrArchivedOrMutedPermissionWatcher noMember(10, 4, engine());
  // The texts carry quotes, as QDebug adds them to a streamed QString. Their order follows the
  // construction: first the missing room 99, then room 10, which exists but has no relation to
  // user 4.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{QStringLiteral("\"Room not found by roomId=99.\""),
                         QLatin1Char('"') + noRelationText(4, 10) + QLatin1Char('"')}));
}

TEST_F(RoomAdministrationWatchersTest, PinnedWatcherFollowsOnlyUpdatesOfItsRoom) {
  SetRoomPinnedOrArchivedOrMutedPermissionWatcher watcher(10, 3, engine());
  ChangedCounter changed(&watcher);
  ASSERT_EQ(watcher.permission(), granted());
  UserToRoomRelationEngine *relations = engine()->userToRoomRelationEngine();

  // User 3's own relation is gone after this call, yet the watcher keeps the permission it last
  // computed and counts no change: a deletion isn't an event it recomputes on, and neither is the
  // following update in room 11.
  relations->deleteUserToRoomRelationByUserIdAndRoomId(3, 10);
  relations->updateUserToRoomRelation(relationOf(3, 11, true));
  EXPECT_EQ(watcher.permission(), granted());
  EXPECT_EQ(changed.count, 0);

  // Installed only now, so that it holds just the messages of the recomputation below.
  test_support::LogCapture capture;
  // The event concerns user 5, not user 3: the room alone decides whether the watcher reacts. It
  // then fails to find the relation of 3 to room 10, deleted above, and goes from granted to
  // denied in a single counted change.
  relations->updateUserToRoomRelation(relationOf(5, 10, true));
  EXPECT_EQ(watcher.permission(), denied());
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QLatin1Char('"') + noRelationText(3, 10) + QLatin1Char('"')});
}

TEST_F(RoomAdministrationWatchersTest, UnsettingAModeratorFollowsTheEngine) {
  SetPublicRoomModeratorPermissionWatcher unsetEight(11, 8, false, 2, engine());
  ChangedCounter changed(&unsetEight);
  ASSERT_EQ(unsetEight.permission(), granted());
  // Room 11 starts with moderators 2 and 8, so unsetting 8 is granted because 2 remains. After
  // this update 2 is a plain member and 8 the only moderator, which breaks two rules at once; the
  // expected reason shows that the requester's right is checked before the last-moderator rule.
  engine()->userToRoomRelationEngine()->updateUserToRoomRelation(relationOf(2, 11, false));
  // Requester 2 is no moderator any more.
  EXPECT_EQ(unsetEight.permission(), denied(kNeedsModeration));
  EXPECT_EQ(changed.count, 1);
}

}  // namespace
}  // namespace permission_watchers_test
