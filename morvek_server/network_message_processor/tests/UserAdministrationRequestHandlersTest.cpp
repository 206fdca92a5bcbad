/*
 * Drives the account requests of the server, from passwords, creation and import to renaming,
 * profiles, search and pictures. Tests send a request on behalf of a user id through respond or
 * errorOf, then check the answer and often read the stored user back, since an answer alone does
 * not prove what was kept. Steps inside one test share the engine and build on each other, so
 * their order matters. The last test goes further and sends voice datagrams over UDP to see that
 * an imported membership reaches the relay.
 */
#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QThread>

#include "DirectoryServerOptions.h"
#include "EngineEvent.h"
#include "EngineEventType.h"
#include "HandlerTestFixture.h"
#include "HostPort.h"
#include "LogCapture.h"
#include "MorvekAudioFrame.h"
#include "UdpTestClient.h"
#include "UserIntercomSummary.h"
#include "ServerPropertyEngine.h"
#include "UserPictureEngine.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"
#include "user/search/SearchUserRequest.h"
#include "user/search/SearchUserResponse.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserAdminRoleResponse.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserProfileFieldsResponse.h"
#include "user/update/SetUserStatusRequest.h"
#include "user/update/SetUserStatusResponse.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"
#include "voip/TransmitOpusFrameCommand.h"

using namespace client_server_protocol;
using test_support::LogCapture;

namespace {

using UserAdministrationRequestHandlersTest = HandlerTest;

// Four attempts in sequence: a wrong current password, the right one, an administrator without
// one, and an administrator with an empty new password. The stored hash is checked after each,
// because a refusal must leave it as it was.
TEST_F(UserAdministrationRequestHandlersTest, OnlyAnAdministratorSkipsTheCurrentPassword) {
  const auto wrong = respond<SetUserPasswordResponse>(
      SetUserPasswordRequest(1, m_aliceId, QStringLiteral("guess"), QStringLiteral("new-one")),
      m_aliceId);
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->error().errorText(),
            "Provided current password and real current password do not match.");
  EXPECT_EQ(wrong->userId(), m_aliceId);
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("alice-secret"), user(m_aliceId).passwordHash()));

  // A forced change is over once the user has chosen a password.
  UserProperties forced = user(m_aliceId).properties();
  forced.m_isUserForcedToChangeItsPassword = true;
  // Written straight to the engine, so that the flag is set while Alice's password is still the
  // known one. A forced change requested through the handler would have replaced it with a
  // temporary password.
  m_engine->userEngine()->updateUser(User(m_aliceId, "alice", user(m_aliceId).passwordHash(),
                                          UserStatus::Active, false, forced, 1000, 1000));
  const auto right = respond<SetUserPasswordResponse>(
      SetUserPasswordRequest(2, m_aliceId, QStringLiteral("alice-secret"),
                             QStringLiteral("new-one")),
      m_aliceId);
  ASSERT_TRUE(right);
  EXPECT_FALSE(right->error().isError());
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("new-one"), user(m_aliceId).passwordHash()));
  EXPECT_FALSE(user(m_aliceId).properties().m_isUserForcedToChangeItsPassword);

  // The current password is left empty here; it is the administrator's id as sender that lets the
  // request through.
  const auto byAdmin = respond<SetUserPasswordResponse>(
      SetUserPasswordRequest(3, m_bobId, QString(), QStringLiteral("set-by-admin")), m_adminId);
  ASSERT_TRUE(byAdmin);
  EXPECT_FALSE(byAdmin->error().isError());
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("set-by-admin"), user(m_bobId).passwordHash()));

  // Being an administrator does not allow an empty new password. Bob must still have the password
  // from the step before, so this check depends on that step having worked.
  const auto empty = respond<SetUserPasswordResponse>(
      SetUserPasswordRequest(4, m_bobId, QString(), QString()), m_adminId);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->error().isError());
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("set-by-admin"), user(m_bobId).passwordHash()));
}

// The temporary password appears in plain text in the answer, while the user keeps only its hash;
// the test therefore verifies the one against the other.
TEST_F(UserAdministrationRequestHandlersTest, ForcedChangeDrawsA32DigitTemporaryPassword) {
  const auto response = respond<ForceUserToChangeItsPasswordResponse>(
      ForceUserToChangeItsPasswordRequest(1, m_bobId), m_adminId);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->error().isError());
  EXPECT_EQ(response->userId(), m_bobId);
  const QString password = response->newTemporaryPassword();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(password).hasMatch())
      << password.toStdString();
  EXPECT_TRUE(User::verifyPassword(password, user(m_bobId).passwordHash()));
  EXPECT_TRUE(user(m_bobId).properties().m_isUserForcedToChangeItsPassword);

  // The same request for the same user must give another password, so it cannot be derived from
  // the user id or name.
  const auto again = respond<ForceUserToChangeItsPasswordResponse>(
      ForceUserToChangeItsPasswordRequest(2, m_bobId), m_adminId);
  ASSERT_TRUE(again);
  EXPECT_NE(again->newTemporaryPassword(), password);
}

TEST_F(UserAdministrationRequestHandlersTest, ForcedChangeIsRefusedWithADirectoryServer) {
  // Loopback and no synchronisation: nothing may try to reach a directory.
  const DirectoryServerOptions defaults = DirectoryServerOptions::defaultOptions();
  // The first argument switches the directory server on, and the assertion that follows makes sure
  // the setting was accepted. Without it the reset would simply succeed and the refusal would go
  // untested.
  m_engine->serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
      true, HostPort(QStringLiteral("127.0.0.1"), 1), false, QString(), QString(),
      defaults.baseDnForUserAuth(), defaults.attrNameForUserAuth(), false,
      defaults.userSyncIntervalInMillis(), defaults.fieldMapping()));
  ASSERT_TRUE(
      m_engine->serverPropertyEngine()->directoryServerOptions().isDirectoryServerEnabled());
  // A copy taken before the request. Comparing the whole user afterwards shows that the refusal
  // came before a new hash or the forced flag was stored.
  const User before = user(m_bobId);
  const auto response = respond<ForceUserToChangeItsPasswordResponse>(
      ForceUserToChangeItsPasswordRequest(1, m_bobId), m_adminId);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->error().errorText(),
            "User password reset is not available when using Directory Server");
  EXPECT_EQ(response->userId(), m_bobId);
  EXPECT_TRUE(response->newTemporaryPassword().isEmpty());
  EXPECT_EQ(user(m_bobId), before);
}

TEST_F(UserAdministrationRequestHandlersTest, CreateUserRefusesATakenNameAndSendsNoHash) {
  const qsizetype before = m_engine->userEngine()->allUsers().size();
  // The existing user is "alice", so the check for taken names ignores case, while the error text
  // repeats the spelling that was asked for.
  const auto taken = respond<CreateUserResponse>(
      CreateUserRequest(1, QStringLiteral("Alice"), QStringLiteral("pw"), UserProperties()),
      m_adminId);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->error().errorText(), "The \"Alice\" username is already taken");
  EXPECT_TRUE(taken->createdUser().isNull());
  EXPECT_EQ(m_engine->userEngine()->allUsers().size(), before);

  UserProperties properties;
  properties.m_nickname = QStringLiteral("Dee");
  // Never used by name, but it has to stay alive while the request is handled: the creation time
  // expected below is its 8000.
  FixedUtcClock clock(8000);
  const auto created = respond<CreateUserResponse>(
      CreateUserRequest(2, QStringLiteral("dana"), QStringLiteral("dana-pw"), properties),
      m_adminId);
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->error().isError());
  // The answer supplies the new id, and the stored user is then fetched by it. The two differ on
  // purpose: the hash is blank in the answer and present in the store.
  const User sent = created->createdUser();
  EXPECT_TRUE(sent.passwordHash().isEmpty());
  const User stored = user(sent.userId());
  EXPECT_EQ(stored.userName(), "dana");
  EXPECT_EQ(stored.status(), UserStatus::Active);
  EXPECT_FALSE(stored.isAdmin());
  EXPECT_EQ(stored.properties(), properties);
  EXPECT_EQ(stored.createdUtcMillis(), 8000);
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("dana-pw"), stored.passwordHash()));
}

// The rewrite family: a missing user answers the not-found text, a present one gets the change.
TEST_F(UserAdministrationRequestHandlersTest, RewritesChangeOneFieldOrAnswerNotFound) {
  GlobalPermissions permissions;
  permissions.m_canCreatePublicRoom = PermissionState::Denied;
  // One row for each request type. send takes the user id as a parameter so that the same request
  // can go to a missing user and to Bob; isChanged looks only at the field that this request sets.
  struct Case {
    const char *name;
    std::function<ResponseError(HandlerTest *, qint64 userId)> send;
    std::function<bool(const User &)> isChanged;
  };
  // The rows run against the same Bob and nothing is put back between them. When the rename runs
  // he is already suspended, an administrator and denied public rooms, so a new row must not rely
  // on his initial state.
  const Case cases[] = {
      {"status",
       [](HandlerTest *test, qint64 userId) {
         return test->errorOf<SetUserStatusResponse>(
             SetUserStatusRequest(1, userId, UserStatus::Suspended), test->m_adminId);
       },
       [](const User &u) { return u.status() == UserStatus::Suspended; }},
      {"admin role",
       [](HandlerTest *test, qint64 userId) {
         return test->errorOf<SetUserAdminRoleResponse>(SetUserAdminRoleRequest(1, userId, true),
                                                        test->m_adminId);
       },
       [](const User &u) { return u.isAdmin(); }},
      {"personal permissions",
       [permissions](HandlerTest *test, qint64 userId) {
         return test->errorOf<SetPersonalGlobalPermissionsResponse>(
             SetPersonalGlobalPermissionsRequest(1, userId, permissions), test->m_adminId);
       },
       [permissions](const User &u) {
         return u.properties().m_personalGlobalPermissions == permissions;
       }},
      {"user name",
       [](HandlerTest *test, qint64 userId) {
         return test->errorOf<SetUserNameResponse>(SetUserNameRequest(1, userId, "robert"),
                                                   test->m_adminId);
       },
       [](const User &u) { return u.userName() == "robert"; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // 999 belongs to no user. This goes first in each round, before the copy of Bob is taken.
    EXPECT_EQ(c.send(this, 999).errorText(), "User not found by userId=999.");
    // Read again in each round, since the previous row has already changed Bob.
    const User before = user(m_bobId);
    // Set after the copy, so the modification time must move to 9000 while the creation time and
    // the hash are carried over unchanged.
    FixedUtcClock clock(9000);
    EXPECT_FALSE(c.send(this, m_bobId).isError());
    const User after = user(m_bobId);
    EXPECT_TRUE(c.isChanged(after));
    EXPECT_EQ(after.lastModifiedUtcMillis(), 9000);
    EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
    EXPECT_EQ(after.passwordHash(), before.passwordHash());
  }
}

// The refusal still names the user it was about, so a client can match the error to an account.
TEST_F(UserAdministrationRequestHandlersTest, RenameToATakenNameIsRefusedWithTheUserId) {
  const auto response = respond<SetUserNameResponse>(
      SetUserNameRequest(1, m_bobId, QStringLiteral("alice")), m_adminId);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->error().errorText(), "The \"alice\" username is already taken");
  EXPECT_EQ(response->userId(), m_bobId);
  EXPECT_EQ(user(m_bobId).userName(), "bob");
}

TEST_F(UserAdministrationRequestHandlersTest, ProfileKeepsTheFirstAddressAndTheAccountFlags) {
  // Gives Bob a forced password change and a denied permission first. If these kept their initial
  // values, a profile update that reset them might go unnoticed.
  UserProperties stored = user(m_bobId).properties();
  stored.m_isUserForcedToChangeItsPassword = true;
  stored.m_personalGlobalPermissions.m_canCreatePublicRoom = PermissionState::Denied;
  m_engine->userEngine()->updateUser(User(m_bobId, "bob", user(m_bobId).passwordHash(),
                                          UserStatus::Active, false, stored, 1000, 1000));
  UserProperties fields;
  fields.m_firstName = QStringLiteral("Robert");
  fields.m_jobTitle = QStringLiteral("Welder");
  fields.m_emailAddresses = {"a@example.org", "b@example.org", "c@example.org"};
  // Bob sends this request himself and tries to mark his account as coming from the directory and
  // to grant himself every permission. Both values have to be ignored.
  fields.m_isUserFromDirectoryServer = true;
  fields.m_personalGlobalPermissions = GlobalPermissions::allGranted();

  ASSERT_FALSE(errorOf<SetUserProfileFieldsResponse>(
                   SetUserProfileFieldsRequest(1, m_bobId, fields), m_bobId)
                   .isError());
  // Names and job title come from the request and the account flags from the stored user. Of the
  // three addresses only the first remains.
  UserProperties expected = fields;
  expected.m_emailAddresses = {"a@example.org"};
  expected.m_isUserFromDirectoryServer = false;
  expected.m_isUserForcedToChangeItsPassword = true;
  expected.m_personalGlobalPermissions = stored.m_personalGlobalPermissions;
  EXPECT_EQ(user(m_bobId).properties(), expected);

  // An empty address list is stored as a list with one empty string, so the stored list has size 1
  // rather than 0.
  fields.m_emailAddresses.clear();
  respond<SetUserProfileFieldsResponse>(SetUserProfileFieldsRequest(2, m_bobId, fields), m_bobId);
  EXPECT_EQ(user(m_bobId).properties().m_emailAddresses, QStringList({QString()}));

  // Unlike the requests in the rewrite table, a profile update for a missing user is answered
  // without an error; the failure shows only in the log.
  LogCapture log;
  const auto missing =
      respond<SetUserProfileFieldsResponse>(SetUserProfileFieldsRequest(3, 999, fields), m_adminId);
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->error().isError());
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("User not found by userId=999.")));
}

TEST_F(UserAdministrationRequestHandlersTest, SearchHidesOthersDetailsWithoutPermission) {
  // Both matching users get the same last name, so a blank one in the result can only come from
  // the permission and not from missing data.
  UserProperties details;
  details.m_lastName = QStringLiteral("Smith");
  const qint64 alfred = createUser(QStringLiteral("alfred"), QStringLiteral("pw"), false, details);
  m_engine->userEngine()->updateUser(User(m_aliceId, "alice", user(m_aliceId).passwordHash(),
                                          UserStatus::Active, false, details, 1000, 1000));
  // Starts from the current permissions and changes one, which leaves the others as the server had
  // them.
  GlobalPermissions basic = m_engine->serverPropertyEngine()->basicGlobalPermissions();
  basic.m_canSeeOtherUsersPropertiesPersonalDetails = PermissionState::Denied;
  m_engine->serverPropertyEngine()->setBasicGlobalPermissions(basic);

  // The upper-case "AL" has to match both "alice" and "alfred".
  const auto response =
      respond<SearchUserResponse>(SearchUserRequest(1, QStringLiteral("AL")), m_aliceId);
  ASSERT_TRUE(response);
  ASSERT_EQ(response->foundUsers().size(), 2);
  for (const User &found : response->foundUsers()) {
    SCOPED_TRACE(found.userName().toStdString());
    EXPECT_TRUE(found.passwordHash().isEmpty());
    // The searching user still sees her own details; only those of others are blanked. The hash is
    // withheld for both.
    EXPECT_EQ(found.properties().m_lastName, found.userId() == m_aliceId ? "Smith" : "");
  }
  // By name "alfred" would come before "alice", yet he is expected second, so the result is not in
  // alphabetical order.
  EXPECT_EQ(response->foundUsers().at(1).userId(), alfred);
}

TEST_F(UserAdministrationRequestHandlersTest, EmptyPictureDeletesAndThumbnailsAreEmptyWithout) {
  // The bytes need not be a real picture: the test only needs something stored that can be
  // deleted.
  m_engine->userPictureEngine()->createOrUpdateUserPicture(m_bobId, "not-an-image",
                                                           UserPictureProperties());
  const auto removed = respond<SetUserPictureResponse>(
      SetUserPictureRequest(1, m_bobId, QByteArray(), UserPictureProperties()), m_bobId);
  ASSERT_TRUE(removed);
  EXPECT_FALSE(removed->error().isError());
  // -1 is the value for a user without a picture.
  EXPECT_EQ(m_engine->userPictureEngine()->userPictureLastModifiedByUserId(m_bobId), -1);

  const auto missing = respond<SetUserPictureResponse>(
      SetUserPictureRequest(2, 999, "png", UserPictureProperties()), m_bobId);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->error().errorText(), "User not found by userId=999.");

  // Bob is asked for twice and 999 does not exist. The map holds one entry for each distinct id,
  // and a missing user looks the same as one without a picture: an empty thumbnail.
  const auto thumbnails =
      respond<UserThumbnailsResponse>(UserThumbnailsRequest(3, {m_bobId, 999, m_bobId}), m_aliceId);
  ASSERT_TRUE(thumbnails);
  EXPECT_EQ(thumbnails->userThumbnails(),
            (QMap<qint64, QByteArray>{{m_bobId, QByteArray()}, {999, QByteArray()}}));
}

// Builds one import row. m_isNull is set explicitly, since assigning the other fields does not
// clear it. A room may be listed both as joined and as moderated, which the import test makes use
// of.
UserToImport entry(const QString &userName, const QString &password, QList<qint64> roomIds = {},
                   QList<qint64> moderatorRoomIds = {}) {
  UserToImport entry;
  entry.m_isNull = false;
  entry.m_userName = userName;
  entry.m_password = password;
  entry.m_roomIds = roomIds;
  entry.m_moderatorRoomIds = moderatorRoomIds;
  return entry;
}

// Four rows cover the outcomes: Dave is imported but some of his rooms are refused, "no spaces"
// has an invalid name, "CAROL" is taken and Eve has no password. A bad row or room must not stop
// the rows after it.
TEST_F(UserAdministrationRequestHandlersTest, ImportSkipsBadEntriesAndReportsThem) {
  const qint64 carol = createUser(QStringLiteral("carol"), QStringLiteral("pw"), false);
  const qint64 joined = createRoom(RoomType::Public, QStringLiteral("Joined"), {member(m_aliceId)});
  const qint64 moderated =
      createRoom(RoomType::Public, QStringLiteral("Moderated"), {member(m_aliceId)});
  // New users join this room without being listed for it, which lets the test tell automatic
  // memberships from the requested ones.
  RoomProperties autoAdd;
  autoAdd.setAutoAddNewUsersToThisRoom(true);
  const qint64 everybody =
      createRoom(RoomType::Public, QStringLiteral("Everybody"), {member(m_aliceId)}, autoAdd);
  const qint64 privateRoom =
      createRoom(RoomType::Private, QString(), {member(m_aliceId), member(m_bobId)});

  QList<EngineEventType> events;
  // The import waits for its hashes in the event loop, where the server's own start-up work
  // may change its settings meanwhile.
  QObject::connect(engine(), &Engine::engineEvent, [&](const EngineEvent &event) {
    if (event.type() != EngineEventType::ServerPropertyChangedEngineEvent) {
      events.append(event.type());
    }
  });

  LogCapture log;
  // Dave's row mixes good and bad rooms: one to join, one listed in both roles, an unknown id and
  // a private room. Only the last two are refused, and he is created all the same.
  const auto response = respond<ImportUsersResponse>(
      ImportUsersRequest(1, {entry(QStringLiteral("Dave"), QStringLiteral("dave-pw"),
                                   {joined, moderated, 999}, {moderated, privateRoom}),
                             entry(QStringLiteral("no spaces"), QStringLiteral("pw")),
                             entry(QStringLiteral("CAROL"), QStringLiteral("pw")),
                             entry(QStringLiteral("Eve"), QString())}),
      m_adminId);
  ASSERT_TRUE(response);
  // An error code does not mean that nothing happened. Two of the four rows failed, and the other
  // two users exist afterwards.
  EXPECT_EQ(response->error().errorCode(), 1);
  EXPECT_EQ(response->error().errorText(), "2 of 4 users were not imported; see the server log");

  // The log shows the name in lower case although the row said "CAROL".
  EXPECT_TRUE(
      log.contains(QtCriticalMsg, QStringLiteral("The user carol already exists. Ignored.")));
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Public room expected")));
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("No such Room: 999")));
  const QStringList criticals = log.texts(QtCriticalMsg);
  // The rejected name must be logged once, not once for each stage of the import.
  EXPECT_EQ(criticals.filter(QStringLiteral("\"no spaces\"")).size(), 1)
      << criticals.join("\n").toStdString();

  const User dave = m_engine->userEngine()->userByUserName(QStringLiteral("Dave"));
  const User eve = m_engine->userEngine()->userByUserName(QStringLiteral("Eve"));
  ASSERT_FALSE(dave.isNull());
  ASSERT_FALSE(eve.isNull());
  EXPECT_TRUE(m_engine->userEngine()->userByUserName(QStringLiteral("no spaces")).isNull());
  // Administrator, Alice, Bob and carol were there before; Dave and Eve make six.
  EXPECT_EQ(m_engine->userEngine()->allUsers().size(), 6);
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("dave-pw"), dave.passwordHash()));
  // Eve is imported without a password in her row. She gets a hash anyway, and an empty password
  // must not match it.
  EXPECT_FALSE(eve.passwordHash().isEmpty());
  EXPECT_FALSE(User::verifyPassword(QString(), eve.passwordHash()));

  // One relation for a room both joined and moderated, as moderator; none with the private room.
  EXPECT_FALSE(relation(dave.userId(), joined).properties().isModerator());
  EXPECT_TRUE(relation(dave.userId(), moderated).properties().isModerator());
  EXPECT_TRUE(relation(dave.userId(), privateRoom).isNull());
  // Auto-added after the import, like users created one by one.
  EXPECT_FALSE(relation(dave.userId(), everybody).isNull());
  EXPECT_FALSE(relation(eve.userId(), everybody).isNull());
  EXPECT_TRUE(relation(eve.userId(), joined).isNull());
  // carol existed before the import and her row was refused, so she is not treated as a new user
  // and stays out of the automatic room.
  EXPECT_TRUE(relation(carol, everybody).isNull());

  // The import itself raised nothing; only the automatic memberships did, one each.
  EXPECT_FALSE(events.contains(EngineEventType::UserCreatedEngineEvent));
  // The two events are Dave and Eve joining the automatic room. Dave's places in the rooms from
  // his row raised none.
  EXPECT_EQ(events,
            QList<EngineEventType>(2, EngineEventType::UserToRoomRelationCreatedEngineEvent));
  // Signals left blocked would silence the engine for everything after the import.
  EXPECT_FALSE(m_engine->signalsBlocked());
}

// The counterpart of the partial import: when no row is skipped, the answer carries no error at
// all.
TEST_F(UserAdministrationRequestHandlersTest, CompleteImportAnswersWithoutError) {
  const auto response = respond<ImportUsersResponse>(
      ImportUsersRequest(1, {entry(QStringLiteral("frank"), QStringLiteral("pw"))}), m_adminId);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->error().isError());
  EXPECT_FALSE(m_engine->userEngine()->userByUserName(QStringLiteral("frank")).isNull());
}

// Creation, renaming and import must agree on when a name is taken. Each is tried with a different
// spelling of "Hal".
TEST_F(UserAdministrationRequestHandlersTest, NamesDifferingOnlyInCaseAreTakenOnEveryPath) {
  createUser(QStringLiteral("Hal"), QStringLiteral("pw"), false);
  const qsizetype before = m_engine->userEngine()->allUsers().size();

  const auto created = respond<CreateUserResponse>(
      CreateUserRequest(1, QStringLiteral("hal"), QStringLiteral("pw"), UserProperties()),
      m_adminId);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->error().errorText(), "The \"hal\" username is already taken");
  EXPECT_TRUE(created->createdUser().isNull());

  const auto renamed = respond<SetUserNameResponse>(
      SetUserNameRequest(2, m_bobId, QStringLiteral("hAL")), m_adminId);
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->error().errorText(), "The \"hAL\" username is already taken");
  EXPECT_EQ(user(m_bobId).userName(), "bob");

  LogCapture log;
  // "HAL" collides with a stored user, "ivy" with a row earlier in the same import, so a check
  // against the users stored beforehand would not be enough. The first spelling, "Ivy", wins.
  ASSERT_TRUE(respond<ImportUsersResponse>(
      ImportUsersRequest(3, {entry(QStringLiteral("HAL"), QStringLiteral("pw")),
                             entry(QStringLiteral("Ivy"), QStringLiteral("pw")),
                             entry(QStringLiteral("ivy"), QStringLiteral("pw"))}),
      m_adminId));
  EXPECT_EQ(log.texts(QtCriticalMsg).filter(QStringLiteral("already exists. Ignored.")),
            (QStringList{QStringLiteral("The user hal already exists. Ignored."),
                         QStringLiteral("The user ivy already exists. Ignored.")}));
  // Stored names keep their case, and exact log-in look-ups stay exact.
  EXPECT_FALSE(m_engine->userEngine()->userByUserName(QStringLiteral("Ivy")).isNull());
  EXPECT_TRUE(m_engine->userEngine()->userByUserName(QStringLiteral("ivy")).isNull());
  // Of the five attempts in this test only "Ivy" added a user.
  EXPECT_EQ(m_engine->userEngine()->allUsers().size(), before + 1);
}

TEST_F(UserAdministrationRequestHandlersTest, ImportTellsTheEarlierUsersToResynchronise) {
  // Bob is connected before the import, which makes him one of the users who have to be told about
  // it.
  TcpConnection *bobs = openConnection(createUserSession(m_bobId)->userSessionId());
  ASSERT_NE(bobs, nullptr);
  // Clears what opening the connection has sent, so that the count below covers only messages
  // caused by the import.
  processDeferredDeletes();
  clearSent();
  const auto response = respond<ImportUsersResponse>(
      ImportUsersRequest(1, {entry(QStringLiteral("grace"), QStringLiteral("pw"))}), m_adminId);
  ASSERT_TRUE(response);
  QStringList sent;
  for (const auto &message : sentTo(bobs)) {
    sent.append(message->type().name());
  }
  // Exactly one: the event must not be repeated. If the count is off, the names of all messages
  // sent are printed.
  EXPECT_EQ(sent.count(QStringLiteral("DataSyncRequiredEvent")), 1) << sent.join(' ').toStdString();
}

}  // namespace

namespace {

// The import makes its memberships with the engine's signals blocked; the voice relay must
// still carry them.
TEST_F(UserAdministrationRequestHandlersTest, ImportedMembersHearTheirRoomFromTheNextDatagram) {
  // Alice is a member from the start; Grace gets her place only through the import, so her hearing
  // the frame proves that this membership reached the relay.
  const qint64 roomId = createRoom(RoomType::Public, QStringLiteral("Voice"), {member(m_aliceId)});
  const auto response = respond<ImportUsersResponse>(
      ImportUsersRequest(1, {entry(QStringLiteral("grace"), QStringLiteral("pw"), {roomId})}),
      m_adminId);
  ASSERT_TRUE(response);
  ASSERT_FALSE(response->error().isError());
  const qint64 grace = m_engine->userEngine()->userByUserName(QStringLiteral("grace")).userId();

  UserSession *talker = createUserSession(m_aliceId);
  UserSession *listener = createUserSession(grace);
  // The keys are not there as soon as the sessions are created, and the UDP clients below take
  // them in their constructors, so both must have arrived first.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !talker->udpCryptKey().isEmpty() && !listener->udpCryptKey().isEmpty();
  }));
  const FlatSet<qint64> room({roomId});
  // The room goes into a different set for each user, the third argument for the talker and the
  // second for the listener, so the two calls are not interchangeable.
  talker->setUserIntercomSummary(UserIntercomSummary(m_aliceId, {}, room, {}, {}));
  listener->setUserIntercomSummary(UserIntercomSummary(grace, room, {}, {}, {}));
  // The thread is found by its object name. If that name changes, findChild returns null and the
  // assertion stops the test before the pointer is used.
  QThread *udpThread = server()->findChild<QThread *>(
      QStringLiteral("udp_datagram_processor_impl::UdpDatagramProcessorThread"));
  ASSERT_NE(udpThread, nullptr);
  const quint16 port = server()->listenerEndpoint().port();

  test_support::UdpTestClient talking(talker->userSessionId(), talker->udpCryptKey());
  test_support::UdpTestClient listening(listener->userSessionId(), listener->udpCryptKey());
  // Lets the UDP thread work through what was posted to it so far, before the first datagram
  // arrives.
  test_support::waitForPostedEvents(udpThread);
  // A ping tells the relay where each client is.
  for (test_support::UdpTestClient *client : {&talking, &listening}) {
    client->send(UdpPingRequest(1), port);
    ASSERT_TRUE(client->waitForDatagram());
    // Takes the answer to the ping off the queue. Otherwise the listener's next message would be
    // that answer and not the voice frame.
    client->takeMessage();
  }
  // The frame goes out as a command and has to reach Grace as an event, which is why the type
  // checked at the end differs from the one sent.
  talking.send(TransmitOpusFrameCommand(roomId, MorvekAudioFrame("opus", 1, 960)), port);
  ASSERT_TRUE(listening.waitForDatagram(5000));
  const QSharedPointer<NetworkMessage> heard = listening.takeMessage();
  ASSERT_TRUE(heard != nullptr);
  EXPECT_EQ(heard->type(), NetworkMessageType::OpusFrameEvent);
}

}  // namespace
