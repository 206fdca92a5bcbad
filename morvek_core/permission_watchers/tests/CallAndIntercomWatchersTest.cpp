/*
 * Checks who may share a screen, send nudges, use the intercom and call, and that
 * composeUserIntercomSummary drops the rooms where the user lacks permission. SetUp lays out rooms
 * with different obstacles, such as a denied room flag, a suspended member or a personal denial,
 * and the case table runs the watchers over them. Two further tests go beyond the table: one
 * suspends a user under a living call watcher, the other feeds room sets to the summary. Denials
 * are expected to carry no reason throughout.
 */
#include "CanCallPermissionWatcher.h"
#include "CanSendNudgePermissionWatcher.h"
#include "ComposeUserIntercomSummary.h"
#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"
#include "ShareScreenPermissionWatcher.h"
#include "UserEngine.h"
#include "WatcherCaseTable.h"

namespace permission_watchers_test {
namespace {

// The basic permissions are the built-in all-Granted ones.
//   users: 3 and 4 plain, 5 suspended, 6 who may not talk over intercom personally
//   rooms: 10 public of 3 and 5; 11 public of 3 that denies intercom and nudges;
//          12 private of 3 and 4; 13 private of 3 and 5; 14 public of 3 and 6
class CallAndIntercomWatchersTest : public PermissionWatcherTest {
 protected:
  void SetUp() override {
    PermissionWatcherTest::SetUp();
    addUser(3);
    addUser(4);
    addUser(5, false, UserStatus::Suspended);
    addUser(6);
    // Set on the room, so it reaches plain members of room 11 without any personal denial. Screen
    // sharing does not depend on the intercom flag and stays granted there.
    RoomPermissions quiet;
    quiet.m_canUseIntercom = PermissionState::Denied;
    quiet.m_canSendNudge = PermissionState::Denied;
    addRoom(10);
    addRoom(11, RoomType::Public, quiet);
    addRoom(12, RoomType::Private);
    addRoom(13, RoomType::Private);
    addRoom(14);
    // Only talking is denied, and only to user 6 in room 14; user 3 can still call in the same
    // room.
    RoomPermissions mute;
    mute.m_canIntercomTalk = PermissionState::Denied;
    addMember(3, 10);
    addMember(5, 10);
    addMember(3, 11);
    // Rooms 12 and 13 differ only in the second member, active 4 against suspended 5, so the two
    // call cases isolate the effect of the other member.
    addMember(3, 12);
    addMember(4, 12);
    addMember(3, 13);
    addMember(5, 13);
    addMember(3, 14);
    addMember(6, 14, false, mute);
  }
};

std::vector<WatcherCase> callAndIntercomCases() {
  using Screen = ShareScreenPermissionWatcher;
  using Nudge = CanSendNudgePermissionWatcher;
  using Listen = IntercomListenPermissionWatcher;
  using Talk = IntercomTalkPermissionWatcher;
  using Watch = IntercomWatchVideoPermissionWatcher;
  using Stream = IntercomStreamVideoPermissionWatcher;
  using Call = CanCallPermissionWatcher;
  // User 3 may not call in private room 13 because of suspended user 5, yet may in public room 10,
  // which has the same two members. Room 99 does not exist and gives a plain denial.
  return {
      {"screen: member", watcherOf<Screen>(10, 3), granted()},
      {"screen: where intercom is denied", watcherOf<Screen>(11, 3), granted()},
      {"screen: no member", watcherOf<Screen>(10, 4), denied()},
      {"nudge: member", watcherOf<Nudge>(10, 3), granted()},
      {"nudge: denied by the room", watcherOf<Nudge>(11, 3), denied()},
      {"nudge: suspended", watcherOf<Nudge>(10, 5), denied()},
      {"listen: member", watcherOf<Listen>(10, 3), granted()},
      {"listen: intercom denied", watcherOf<Listen>(11, 3), denied()},
      {"talk: member", watcherOf<Talk>(12, 3), granted()},
      {"talk: intercom denied", watcherOf<Talk>(11, 3), denied()},
      {"talk: denied personally", watcherOf<Talk>(14, 6), denied()},
      {"watch: member", watcherOf<Watch>(10, 3), granted()},
      {"watch: intercom denied", watcherOf<Watch>(11, 3), denied()},
      {"stream: member", watcherOf<Stream>(10, 3), granted()},
      {"stream: intercom denied", watcherOf<Stream>(11, 3), denied()},
      {"stream: room missing", watcherOf<Stream>(99, 3), denied()},

      {"call: private room, both may", watcherOf<Call>(12, 3), granted()},
      {"call: private room, the other is suspended", watcherOf<Call>(13, 3), denied()},
      {"call: intercom denied", watcherOf<Call>(11, 3), denied()},
      {"call: requester may not talk", watcherOf<Call>(14, 6), denied()},
      // In a public room only the requester counts.
      {"call: public room with a suspended member", watcherOf<Call>(10, 3), granted()},
      {"call: public room with a member who may not talk", watcherOf<Call>(14, 3), granted()},
      {"call: room missing", watcherOf<Call>(99, 3), denied()},
      {"call: no member", watcherOf<Call>(12, 6), denied()},
  };
}

TEST_F(CallAndIntercomWatchersTest, Rules) { expectDecisions(engine(), callAndIntercomCases()); }

TEST_F(CallAndIntercomWatchersTest, CallFollowsTheOtherMemberOfAPrivateRoom) {
  CanCallPermissionWatcher watcher(12, 3, engine());
  ChangedCounter changed(&watcher);
  ASSERT_EQ(watcher.permission(), granted());
  // The update replaces the whole user, so the name, password hash, properties and creation time
  // are carried over from the stored one, and the suspension is what changes the answer.
  const User other = engine()->userEngine()->userByUserId(4);
  engine()->userEngine()->updateUser(User(4, other.userName(), other.passwordHash(),
                                          UserStatus::Suspended, false, other.properties(),
                                          other.createdUtcMillis(), 2000));
  EXPECT_EQ(watcher.permission(), denied());
  EXPECT_EQ(changed.count, 1);
}

TEST_F(CallAndIntercomWatchersTest, SummaryKeepsThePermittedRoomsOfEachSet) {
  using Ids = QList<qint64>;
  // Repeats and descending order in the request.
  const UserIntercomSummary requested(3, FlatSet<qint64>(Ids{12, 11, 10, 12}),
                                      FlatSet<qint64>(Ids{99, 14, 11}), FlatSet<qint64>(Ids{10}),
                                      FlatSet<qint64>(Ids{11, 11}));
  // Set by set: {12, 11, 10, 12} loses its repeat and room 11, where intercom is denied; {99, 14,
  // 11} loses the missing room 99 and again 11; {11, 11} ends up empty.
  const UserIntercomSummary expected(3, FlatSet<qint64>(Ids{10, 12}), FlatSet<qint64>(Ids{14}),
                                     FlatSet<qint64>(Ids{10}), FlatSet<qint64>());
  EXPECT_EQ(composeUserIntercomSummary(engine(), requested), expected);

  // A suspended user keeps the user id in the summary but loses every room, although user 5 is a
  // member of both 10 and 13.
  const UserIntercomSummary suspended(5, FlatSet<qint64>(Ids{10, 13}), FlatSet<qint64>(Ids{10}),
                                      FlatSet<qint64>(Ids{13}), FlatSet<qint64>(Ids{10}));
  EXPECT_EQ(composeUserIntercomSummary(engine(), suspended),
            UserIntercomSummary(5, {}, {}, {}, {}));

  // A null request must stay null instead of turning into an empty summary of a user.
  const UserIntercomSummary null = composeUserIntercomSummary(engine(), UserIntercomSummary());
  EXPECT_TRUE(null.isNull());
}

}  // namespace
}  // namespace permission_watchers_test
