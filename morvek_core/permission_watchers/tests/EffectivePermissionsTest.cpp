/*
 * Checks how the permission layers combine into the final room and global permissions of a user.
 * The fixture stores basic, room and personal layers that contradict each other on chosen flags,
 * so the expected results show which layer wins. A last test feeds flags straight to
 * applyRoomPermissionRules, which turns inherited flags into denied ones and denies the flags that
 * depend on a denied one. Results are compared by their text form, so a failure shows both texts.
 */
#include "EffectivePermissions.h"
#include "PermissionWatcherTestFixture.h"

namespace permission_watchers_test {
namespace {

using Flag = PermissionState RoomPermissions::*;
using GlobalFlag = PermissionState GlobalPermissions::*;
using P = RoomPermissions;
using G = GlobalPermissions;

// Takes the permissions by value and returns the changed copy, so the caller's object stays as it
// was. Flags outside the list keep their state.
RoomPermissions with(RoomPermissions permissions, std::initializer_list<Flag> flags,
                     PermissionState state) {
  for (const Flag flag : flags) {
    permissions.*flag = state;
  }
  return permissions;
}

RoomPermissions grantedExcept(std::initializer_list<Flag> deniedFlags) {
  return with(RoomPermissions::allGranted(), deniedFlags, PermissionState::Denied);
}

// Starts from default permissions, whose flags are all Inherited, so only the listed flags speak
// in this layer and the rest are left to the others.
RoomPermissions onlySet(std::initializer_list<Flag> flags, PermissionState state) {
  return with(RoomPermissions(), flags, state);
}

GlobalPermissions globalWith(GlobalPermissions permissions, std::initializer_list<GlobalFlag> flags,
                             PermissionState state) {
  for (const GlobalFlag flag : flags) {
    permissions.*flag = state;
  }
  return permissions;
}

// Basic public room permissions deny changing unrelated issues; the basic private room
// permissions deny the intercom; the basic global permissions deny the task board.
//   users: 1 admin (no rooms), 2 moderator of 10, 3 member of 10, 11 and 12, 4 member of 10,
//          5 suspended admin in 10, 6 member of 12, 7 admin in 10
//   rooms: 10 public (screen sharing denied), 11 public (replies and meetings denied),
//          12 private (nudges denied, which a private room ignores)
class EffectivePermissionsTest : public PermissionWatcherTest {
 protected:
  void SetUp() override {
    PermissionWatcherTest::SetUp();
    // A personal layer cannot lift this denial: user 4 is granted the flag personally and still
    // does not get it.
    storeBasicPublicRoomPermissions(grantedExcept({&P::m_canChangePropertiesOfUnrelatedIssues}));
    // The other flags stay Inherited, yet the private room cases expect those that do not depend
    // on the intercom to be granted, so a flag left open in the basic layer counts as granted.
    storeBasicPrivateRoomPermissions(onlySet({&P::m_canUseIntercom}, PermissionState::Denied));
    storeBasicGlobalPermissions(
        globalWith(G(), {&G::m_uiCanSeeTaskBoard}, PermissionState::Denied));

    addUser(1, true);
    // Unlike with room permissions, a personal global grant does win over a basic denial: user 2
    // ends up with everything granted.
    addUser(2, false, UserStatus::Active,
            globalWith(G(), {&G::m_uiCanSeeTaskBoard}, PermissionState::Granted));
    addUser(3);
    addUser(4);
    addUser(5, true, UserStatus::Suspended);
    // The inner call denies two flags and the outer one grants token renewal. That grant is
    // expected to be overruled, because renewal is denied while changing the password is denied.
    addUser(6, false, UserStatus::Active,
            globalWith(globalWith(G(), {&G::m_canChangePassword, &G::m_canCreatePublicRoom},
                                  PermissionState::Denied),
                       {&G::m_canRenewWebApiAccessToken}, PermissionState::Granted));
    addUser(7, true);

    addRoom(10, RoomType::Public, onlySet({&P::m_canShareScreen}, PermissionState::Denied));
    addRoom(11, RoomType::Public,
            onlySet({&P::m_canSendTextMessagesInDiscussion, &P::m_canCreateMeetings},
                    PermissionState::Denied));
    addRoom(12, RoomType::Private, onlySet({&P::m_canSendNudge}, PermissionState::Denied));

    // The moderator's personal denial must have no effect, and neither must the room's denied
    // screen sharing.
    addMember(2, 10, true, onlySet({&P::m_canSendNudge}, PermissionState::Denied));
    addMember(3, 10);
    // In room 11 meetings are denied by the room and issues by this personal layer; denied replies
    // alone would take away neither.
    addMember(3, 11, false, onlySet({&P::m_canCreateIssues}, PermissionState::Denied));
    addMember(3, 12);
    // Granting over the restricting room layer works where the basic layer grants.
    addMember(4, 10, false,
              onlySet({&P::m_canChangePropertiesOfUnrelatedIssues, &P::m_canShareScreen},
                      PermissionState::Granted));
    addMember(5, 10);
    addMember(6, 12, true);
    addMember(7, 10);
  }
};

TEST_F(EffectivePermissionsTest, RoomPermissionsThroughTheLayers) {
  // Only m_canUseIntercom is denied in the basic private layer; the other five flags follow from
  // it by the dependency rules.
  const RoomPermissions privateRoom =
      grantedExcept({&P::m_canUseIntercom, &P::m_canIntercomListen, &P::m_canIntercomTalk,
                     &P::m_canIntercomWatchVideo, &P::m_canIntercomStreamVideo,
                     &P::m_canRecordMeetings});
  // User 4 is personally granted two flags in room 10. Screen sharing, denied by the room but
  // granted by the basic layer, comes back; changing unrelated issues, denied by the basic layer,
  // does not. An admin needs to be active and related to the room: user 7 gets everything, users 1
  // and 5 nothing.
  const struct {
    const char *name;
    qint64 userId;
    qint64 roomId;
    RoomPermissions expected;
  } cases[] = {
      {"admin member", 7, 10, RoomPermissions::allGranted()},
      {"admin who is no member", 1, 10, RoomPermissions::allDenied()},
      {"suspended admin member", 5, 10, RoomPermissions::allDenied()},
      {"no relation", 4, 11, RoomPermissions::allDenied()},
      {"missing user", 99, 10, RoomPermissions::allDenied()},
      {"missing room", 3, 99, RoomPermissions::allDenied()},
      {"member of a public room", 3, 10,
       grantedExcept({&P::m_canChangePropertiesOfUnrelatedIssues, &P::m_canShareScreen})},
      {"moderator gets the basic layer alone", 2, 10,
       grantedExcept({&P::m_canChangePropertiesOfUnrelatedIssues})},
      {"personal layer grants over the room layer, not over the basic one", 4, 10,
       grantedExcept({&P::m_canChangePropertiesOfUnrelatedIssues})},
      {"denied replies deny what depends on them", 3, 11,
       grantedExcept({&P::m_canChangePropertiesOfUnrelatedIssues,
                      &P::m_canSendTextMessagesInDiscussion,
                      &P::m_canEditOrDeleteOwnTextMessagesInDiscussion,
                      &P::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
                      &P::m_canSendFilesIntoRoomInDiscussion, &P::m_canCreateMeetings,
                      &P::m_canCreateIssues})},
      {"private room: basic private permissions only", 3, 12, privateRoom},
      {"private room: moderator alike", 6, 12, privateRoom},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(effectiveRoomPermissions(c.userId, c.roomId, engine()).toString(),
              c.expected.toString());
  }
}

TEST_F(EffectivePermissionsTest, GlobalPermissionsThroughTheLayers) {
  // No room relation is needed here, so user 1 is granted everything, but suspension still takes
  // everything from admin 5.
  const struct {
    const char *name;
    qint64 userId;
    GlobalPermissions expected;
  } cases[] = {
      {"admin", 1, GlobalPermissions::allGranted()},
      {"suspended admin", 5, GlobalPermissions::allDenied()},
      {"missing user", 99, GlobalPermissions::allDenied()},
      {"basic layer decides", 3,
       globalWith(G::allGranted(), {&G::m_uiCanSeeTaskBoard}, PermissionState::Denied)},
      {"personal layer decides", 2, GlobalPermissions::allGranted()},
      {"no token renewal without password change", 6,
       globalWith(G::allGranted(),
                  {&G::m_uiCanSeeTaskBoard, &G::m_canChangePassword, &G::m_canCreatePublicRoom,
                   &G::m_canRenewWebApiAccessToken},
                  PermissionState::Denied)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(effectiveGlobalPermissions(c.userId, engine()).toString(), c.expected.toString());
  }
}

TEST(ApplyRoomPermissionRulesTest, InheritedIsDeniedAndDeniedFlagsDenyTheirDependents) {
  // Denying sending in the main thread also takes editing, attaching, sending files, issues and
  // meetings, whereas denying editing takes only attaching. Discussions have the same chain
  // without issues and meetings. The row with inherited replies shows that an Inherited flag takes
  // its dependents along just like a Denied one.
  const struct {
    const char *name;
    RoomPermissions input;
    RoomPermissions expected;
  } cases[] = {
      {"all inherited", RoomPermissions(), RoomPermissions::allDenied()},
      {"all granted", RoomPermissions::allGranted(), RoomPermissions::allGranted()},
      {"no sending in the main thread", grantedExcept({&P::m_canSendTextMessagesInMainThread}),
       grantedExcept({&P::m_canSendTextMessagesInMainThread,
                      &P::m_canEditOrDeleteOwnTextMessagesInMainThread,
                      &P::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread,
                      &P::m_canSendFilesIntoRoomInMainThread, &P::m_canCreateIssues,
                      &P::m_canCreateMeetings})},
      {"no editing in the main thread",
       grantedExcept({&P::m_canEditOrDeleteOwnTextMessagesInMainThread}),
       grantedExcept({&P::m_canEditOrDeleteOwnTextMessagesInMainThread,
                      &P::m_canAttachOrDeleteFilesInOwnTextMessagesInMainThread})},
      {"replies left inherited",
       with(RoomPermissions::allGranted(), {&P::m_canSendTextMessagesInDiscussion},
            PermissionState::Inherited),
       grantedExcept({&P::m_canSendTextMessagesInDiscussion,
                      &P::m_canEditOrDeleteOwnTextMessagesInDiscussion,
                      &P::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion,
                      &P::m_canSendFilesIntoRoomInDiscussion})},
      {"no editing in discussions",
       grantedExcept({&P::m_canEditOrDeleteOwnTextMessagesInDiscussion}),
       grantedExcept({&P::m_canEditOrDeleteOwnTextMessagesInDiscussion,
                      &P::m_canAttachOrDeleteFilesInOwnTextMessagesInDiscussion})},
      {"no intercom", grantedExcept({&P::m_canUseIntercom}),
       grantedExcept({&P::m_canUseIntercom, &P::m_canIntercomListen, &P::m_canIntercomTalk,
                      &P::m_canIntercomWatchVideo, &P::m_canIntercomStreamVideo,
                      &P::m_canRecordMeetings})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyRoomPermissionRules(c.input).toString(), c.expected.toString());
  }
}

}  // namespace
}  // namespace permission_watchers_test
