/*
 * Checks the watchers for user administration: admin actions, changes of status, role, password
 * and profile, user search, personal details and access tokens. SetUp stores users that differ in
 * a few respects, such as the admin flag, the status or a personal denial, so that a row can tie a
 * decision to its cause. Rules runs the whole table against them. The second test keeps one
 * watcher alive and updates its target through the user engine to see which status changes reach
 * the permission.
 */
#include "AdminActionPermissionWatcher.h"
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"
#include "SearchUserPermissionWatcher.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "SetUserStatusPermissionWatcher.h"
#include "UpdateUserProfilePermissionWatcher.h"
#include "UserEngine.h"
#include "WatcherCaseTable.h"

namespace permission_watchers_test {
namespace {

// The basic global permissions are the built-in all-Granted ones.
//   users: 1 and 5 admins, 2 plain, 3 suspended, 4 being deleted, 10 suspended admin,
//          6 who may not change the password (granted renewing tokens personally) nor see
//          personal details, 7 likewise but forced to change the password,
//          8 who may create no rooms, 9 who may create no public room (77 has no record)
class UserAdministrationWatchersTest : public PermissionWatcherTest {
 protected:
  void SetUp() override {
    PermissionWatcherTest::SetUp();
    addUser(1, true);
    addUser(5, true);
    addUser(2);
    addUser(3, false, UserStatus::Suspended);
    addUser(4, false, UserStatus::DeletionInProgress);
    // The admin flag is set but the status isn't Active, so the rows for admin actions and
    // personal details refuse user 10.
    addUser(10, true, UserStatus::Suspended);
    // Users 6 and 7 share these permissions and differ in the forced-change flag, so the password
    // rows show that being forced to change it outweighs the personal denial: 6 is refused, 7 is
    // granted.
    GlobalPermissions noPassword;
    noPassword.m_canChangePassword = PermissionState::Denied;
    noPassword.m_canRenewWebApiAccessToken = PermissionState::Granted;
    noPassword.m_canSeeOtherUsersPropertiesPersonalDetails = PermissionState::Denied;
    addUser(6, false, UserStatus::Active, noPassword);
    UserProperties forced;
    forced.m_personalGlobalPermissions = noPassword;
    forced.m_isUserForcedToChangeItsPassword = true;
    // The forced flag sits in UserProperties, so the whole User is built here and written straight
    // to the DAO, with the shared permissions placed in the same properties.
    m_storage->userDao()->insertOrReplaceUser(
        User(7, QStringLiteral("user7"), QString(), UserStatus::Active, false, forced, 1000, 1000));
    GlobalPermissions noRooms;
    noRooms.m_canCreatePrivateRoom = PermissionState::Denied;
    noRooms.m_canCreatePublicRoom = PermissionState::Denied;
    addUser(8, false, UserStatus::Active, noRooms);
    GlobalPermissions noPublicRooms;
    // Searching for users needs the right to create at least one kind of room: user 9 keeps the
    // private kind and may search, user 8 has neither and may not.
    noPublicRooms.m_canCreatePublicRoom = PermissionState::Denied;
    addUser(9, false, UserStatus::Active, noPublicRooms);
  }
};

// The admin-role watcher takes the requester before the new flag.
std::function<PermissionWatcher *(Engine *)> adminRoleOf(qint64 targetUserId,
                                                         qint64 requesterUserId, bool isAdmin) {
  // Both ids have the same type, so swapping them would still compile: adminRoleOf(2, 1, true)
  // means that admin 1 makes user 2 an admin.
  return [=](Engine *engine) {
    return new SetUserAdminRolePermissionWatcher(targetUserId, requesterUserId, isAdmin, engine);
  };
}

// The status watcher takes the target, the list of statuses the target may currently be in, the
// new status and the requester. The password, profile and token watchers take the target first and
// the requester second; where a row passes a single id, it is the requester.
std::vector<WatcherCase> userAdministrationCases() {
  using Admin = AdminActionPermissionWatcher;
  using Status = SetUserStatusPermissionWatcher;
  using Password = SetUserPasswordPermissionWatcher;
  using Profile = UpdateUserProfilePermissionWatcher;
  using Search = SearchUserPermissionWatcher;
  using Details = CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher;
  using Token = CanRenewWebApiAccessTokenPermissionWatcher;
  using Statuses = QList<UserStatus>;
  const UserStatus active = UserStatus::Active;
  const UserStatus suspended = UserStatus::Suspended;
  const UserStatus deleting = UserStatus::DeletionInProgress;
  // A status change has to pass two separate checks. User 3 is suspended, so a list holding only
  // Active refuses with the wrong current status. User 4 is being deleted and the list allows
  // that, but the step from DeletionInProgress to Active is then refused as a transition, whereas
  // the step to Suspended is granted. The transition reasons contain names such as user4, so they
  // depend on how the fixture names its users.
  return {
      {"admin: admin", watcherOf<Admin>(1), granted()},
      {"admin: plain user", watcherOf<Admin>(2), denied("Admin rights required")},
      {"admin: suspended admin", watcherOf<Admin>(10), denied("Admin rights required")},
      {"admin: no user record", watcherOf<Admin>(77), denied("Admin rights required")},

      {"status: no admin", watcherOf<Status>(3, Statuses{suspended}, active, 2), denied()},
      {"status: oneself", watcherOf<Status>(1, Statuses{active}, suspended, 1),
       denied("You can't set user status for yourself.")},
      {"status: target missing", watcherOf<Status>(77, Statuses{active}, suspended, 1),
       denied("User not found by userId=77.")},
      {"status: suspend", watcherOf<Status>(2, Statuses{active}, suspended, 1), granted()},
      {"status: current not listed", watcherOf<Status>(3, Statuses{active}, suspended, 1),
       denied("Wrong current UserStatus: Suspended")},
      {"status: only Suspended may become Active",
       watcherOf<Status>(4, Statuses{deleting}, active, 1),
       denied("Wrong user status transition for user user4: from DeletionInProgress to Active")},
      {"status: the same status", watcherOf<Status>(2, Statuses{active, suspended}, active, 5),
       denied("Wrong user status transition for user user2: from Active to Active")},
      {"status: reactivate", watcherOf<Status>(3, Statuses{suspended}, active, 1), granted()},
      {"status: stop a deletion",
       watcherOf<Status>(4, Statuses{active, suspended, deleting}, suspended, 1), granted()},

      {"admin role: no admin", adminRoleOf(3, 2, true), denied()},
      {"admin role: oneself", adminRoleOf(1, 1, false),
       denied("You can't enable or disable the admin role for yourself.")},
      {"admin role: target missing", adminRoleOf(77, 1, true),
       denied("User not found by userId=77.")},
      // Two blanks: the word between them is left out.
      {"admin role: already admin", adminRoleOf(5, 1, true), denied("The user already is  admin")},
      {"admin role: already not admin", adminRoleOf(2, 1, false),
       denied("The user already is not admin")},
      {"admin role: grant", adminRoleOf(2, 1, true), granted()},
      {"admin role: revoke", adminRoleOf(5, 1, false), granted()},

      {"password: admin for another", watcherOf<Password>(2, 1), granted()},
      {"password: own", watcherOf<Password>(2, 2), granted()},
      {"password: own without the flag", watcherOf<Password>(6, 6), denied()},
      {"password: forced to change it", watcherOf<Password>(7, 7), granted()},
      {"password: another user's", watcherOf<Password>(3, 2), denied()},
      {"password: own, no user record", watcherOf<Password>(77, 77), denied()},
      {"password: own, suspended", watcherOf<Password>(3, 3), denied()},

      {"profile: target missing", watcherOf<Profile>(77, 1),
       denied("User not found by userId=77.")},
      {"profile: deletion in progress, even for an admin", watcherOf<Profile>(4, 1),
       denied("User deletion is in progress.")},
      {"profile: own", watcherOf<Profile>(2, 2), granted()},
      {"profile: own while suspended", watcherOf<Profile>(3, 3), granted()},
      {"profile: admin for another", watcherOf<Profile>(2, 1), granted()},
      {"profile: another user's", watcherOf<Profile>(2, 6), denied()},

      {"search: plain user", watcherOf<Search>(2), granted()},
      {"search: no rooms to create", watcherOf<Search>(8), denied()},
      {"search: private rooms only", watcherOf<Search>(9), granted()},
      {"search: suspended", watcherOf<Search>(3), denied()},
      {"search: no user record", watcherOf<Search>(77), denied()},

      {"details: plain user", watcherOf<Details>(2), granted()},
      {"details: denied personally", watcherOf<Details>(6), denied()},
      {"details: suspended admin", watcherOf<Details>(10), denied()},

      {"token: admin for another", watcherOf<Token>(2, 1), granted()},
      {"token: own", watcherOf<Token>(2, 2), granted()},
      // Granted personally, but only with the password right.
      {"token: own without the password right", watcherOf<Token>(6, 6), denied()},
      {"token: another user's", watcherOf<Token>(2, 6), denied()},
  };
}

TEST_F(UserAdministrationWatchersTest, Rules) {
  expectDecisions(engine(), userAdministrationCases());
}

TEST_F(UserAdministrationWatchersTest, ProfileWatcherFollowsTheTargetsStatus) {
  UpdateUserProfilePermissionWatcher watcher(2, 1, engine());
  ChangedCounter changed(&watcher);
  ASSERT_EQ(watcher.permission(), granted());
  // A copy taken before the first update. Both updates build on it and change the status, while
  // the name, hash and properties stay those from SetUp.
  const User user = engine()->userEngine()->userByUserId(2);
  engine()->userEngine()->updateUser(User(2, user.userName(), user.passwordHash(),
                                          UserStatus::Suspended, false, user.properties(),
                                          user.createdUtcMillis(), 2000));
  // The requester is admin 1, who may edit a suspended user as well, so this status change leaves
  // both the permission and the count untouched.
  EXPECT_EQ(watcher.permission(), granted());
  EXPECT_EQ(changed.count, 0);
  // The deferred deletion of a user in this status needs the event loop, which never runs here.
  engine()->userEngine()->updateUser(User(2, user.userName(), user.passwordHash(),
                                          UserStatus::DeletionInProgress, false, user.properties(),
                                          user.createdUtcMillis(), 3000));
  // Deletion in progress refuses even an admin, and since the suspension before it wasn't counted,
  // this is the first change.
  EXPECT_EQ(watcher.permission(), denied("User deletion is in progress."));
  EXPECT_EQ(changed.count, 1);
}

}  // namespace
}  // namespace permission_watchers_test
