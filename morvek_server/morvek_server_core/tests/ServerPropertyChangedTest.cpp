/*
 * Tests which clients hear of a changed server property, and which secrets are blanked before the
 * event leaves. A test sets properties through the ServerPropertyEngine, calls flushAll() and then
 * counts or reads what the clients received. SetUp finishes by forgetting the traffic of the
 * logins and of the first push options, so the counts cover the test's own changes. A second, bare
 * fixture listens to engine events instead, to see how denying password changes alters the stored
 * users.
 */
#include "EventFanOutFixture.h"
#include "GlobalPermissions.h"
#include "ServerPropertyEngine.h"
#include "UtcClock.h"
#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "push_notifications/FirebaseOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"

using namespace client_server_protocol;

namespace morvek_server_core_test {
namespace {

// Only the arguments vary and all other values are fixed, so two calls that differ in one flag
// differ in that one setting. This lets a test tie an event to a single change.
ServerPushNotificationOptions pushOptions(bool android, bool isCustomAndroid,
                                          const QString &projectId = "project") {
  return ServerPushNotificationOptions(
      android, true, isCustomAndroid, false,
      CustomPushOptionsForAndroid(projectId, "app", "api", "key-id", "secret key", "mail@x",
                                  "https://token"),
      ServerPushNotificationOptions::defaultOptions().customPushOptionsForIOS());
}

// An administrator and a user, each on a desktop and an Android phone, and one Android session
// kept for pushes without a connection.
class ServerPropertyChangedTest : public EventFanOutTest {
 protected:
  void SetUp() override {
    EventFanOutTest::SetUp();
    addUser(1, true);
    addUser(2);
    admin = &login(1);
    adminPhone = &login(1, ClientType::Android, "t1");
    user = &login(2);
    userPhone = &login(2, ClientType::Android, "t2");
    keptPhone = &login(2, ClientType::Android, "t3", false);
    // Sets a known starting point, Android on and custom options off, from which the tests below
    // flip one flag each.
    properties()->setServerPushNotificationOptions(pushOptions(true, false));
    forgetReceived();
  }

  ServerPropertyEngine *properties() { return engine()->serverPropertyEngine(); }

  TestClient *admin = nullptr;
  TestClient *adminPhone = nullptr;
  TestClient *user = nullptr;
  TestClient *userPhone = nullptr;
  TestClient *keptPhone = nullptr;
};

TEST_F(ServerPropertyChangedTest, DirectoryAndSmtpOptionsReachAdministratorsWithoutPasswords) {
  // Both option sets carry a real password, so finding it empty in the events shows it was
  // removed, not that it was never set.
  const DirectoryServerOptions directory(true, HostPort("ldap.local", 636), true, "cn=admin",
                                         "directory secret", "ou=people", "uid", true, 60000,
                                         DirectoryFieldMapping());
  properties()->setDirectoryServerOptions(directory);
  const SmtpServerOptions smtp("smtp.local", 465, "mailer", "smtp secret", "a@b.c", "Server",
                               true, false);
  properties()->setSmtpServerOptions(smtp);
  properties()->setWebClientOptions(WebClientOptions(true, false));
  flushAll();

  for (TestClient *client : {admin, adminPhone}) {
    const auto directoryEvents = client->received<DirectoryServerOptionsChangedEvent>(
        NetworkMessageType::DirectoryServerOptionsChangedEvent);
    ASSERT_EQ(directoryEvents.size(), 1);
    const DirectoryServerOptions sent = directoryEvents.first().directoryServerOptions();
    // Only the password is blanked; the other fields checked here must arrive as they were set.
    EXPECT_TRUE(sent.adminPassword().isEmpty());
    EXPECT_EQ(sent.adminDn(), "cn=admin");
    EXPECT_EQ(sent.hostPort(), directory.hostPort());
    EXPECT_EQ(sent.userSyncIntervalInMillis(), 60000);
    const auto smtpEvents = client->received<SmtpServerOptionsChangedEvent>(
        NetworkMessageType::SmtpServerOptionsChangedEvent);
    ASSERT_EQ(smtpEvents.size(), 1);
    // Compares the whole value with an empty password in place, so a change to another field would
    // fail as well.
    EXPECT_EQ(smtpEvents.first().smtpServerOptions(),
              SmtpServerOptions("smtp.local", 465, "mailer", QString(), "a@b.c", "Server", true,
                                false));
    EXPECT_EQ(client->count(NetworkMessageType::WebClientOptionsChangedEvent), 1);
  }
  // The administrators' events came through the same flush, so a zero here means that these
  // clients were left out, not that something is still on its way.
  for (TestClient *client : {user, userPhone}) {
    EXPECT_EQ(client->count(NetworkMessageType::DirectoryServerOptionsChangedEvent), 0);
    EXPECT_EQ(client->count(NetworkMessageType::SmtpServerOptionsChangedEvent), 0);
    EXPECT_EQ(client->count(NetworkMessageType::WebClientOptionsChangedEvent), 0);
  }
}

TEST_F(ServerPropertyChangedTest, PushEnableFlagsGoToAdministratorsOnly) {
  // Only the Android switch changes. The Firebase identity stays the same, so phones need no new
  // options and the unconnected session may live on.
  properties()->setServerPushNotificationOptions(pushOptions(false, false));
  flushAll();

  const auto sent = admin->received<ServerPushNotificationOptionsChangedEvent>(
      NetworkMessageType::ServerPushNotificationOptionsChangedEvent);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_FALSE(sent.first().serverPushNotificationOptions().isPushNotificationsEnabledForAndroid());
  EXPECT_EQ(user->count(NetworkMessageType::ServerPushNotificationOptionsChangedEvent), 0);
  EXPECT_EQ(userPhone->count(NetworkMessageType::FirebaseOptionsChangedEvent), 0);
  // Carries out pending deleteLater() calls. Without this, a session already marked for deletion
  // would still look alive and the next check would prove nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_NE(keptPhone->session, nullptr);
}

TEST_F(ServerPropertyChangedTest, NewFirebaseIdentityReachesAndroidAndEndsUnconnectedSessions) {
  // Android stays on, but switching to custom options replaces the Firebase identity that phones
  // were using.
  properties()->setServerPushNotificationOptions(pushOptions(true, true));
  flushAll();

  const auto sent = admin->received<ServerPushNotificationOptionsChangedEvent>(
      NetworkMessageType::ServerPushNotificationOptionsChangedEvent);
  ASSERT_EQ(sent.size(), 1);
  const ServerPushNotificationOptions &options = sent.first().serverPushNotificationOptions();
  // Administrators see the custom options with the private key blanked, while the client email
  // still comes through.
  EXPECT_TRUE(options.customPushOptionsForAndroid().privateKey().isEmpty());
  EXPECT_EQ(options.customPushOptionsForAndroid().clientEmail(), "mail@x");
  for (TestClient *client : {adminPhone, userPhone}) {
    const auto firebase =
        client->received<FirebaseOptionsChangedEvent>(NetworkMessageType::FirebaseOptionsChangedEvent);
    ASSERT_EQ(firebase.size(), 1);
    // Phones get the project, app and api values; the private key and the mail address have no
    // place in this type.
    EXPECT_EQ(firebase.first().firebaseOptions(), FirebaseOptions("project", "app", "api"));
  }
  EXPECT_EQ(admin->count(NetworkMessageType::FirebaseOptionsChangedEvent), 0);
  // Deleted on the next turn of the event loop; the test runs outside one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The session without a connection cannot be sent the new options and is ended, while the
  // connected phone of the same user keeps its session.
  EXPECT_EQ(keptPhone->session, nullptr);
  EXPECT_NE(userPhone->session, nullptr);
}

TEST_F(ServerPropertyChangedTest, BasicGlobalPermissionsReachEverySession) {
  GlobalPermissions permissions;
  permissions.m_canChangePassword = PermissionState::Denied;
  properties()->setBasicGlobalPermissions(permissions);
  // A second, unrelated property change must not add another permissions event: the count below
  // stays at 1 for each client.
  properties()->setServerId("other id");
  flushAll();

  for (TestClient *client : {admin, adminPhone, user, userPhone}) {
    EXPECT_EQ(client->count(NetworkMessageType::BasicGlobalPermissionsChangedEvent), 1);
  }
}


// Needs no logins, since the test reads only stored users and engine events.
class CanUsersChangePasswordTest : public EventFanOutTest {};

TEST_F(CanUsersChangePasswordTest, DenyingPasswordChangesClearsEveryForcedChangeOnce) {
  // Fixes the time at 5000, so that a modification stamp of 5000 marks a user written by the
  // change under test and 1000 one that was left alone.
  FixedUtcClock clock(5000);
  UserEngine *users = engine()->userEngine();
  for (qint64 userId = 1; userId <= 3; ++userId) {
    addUser(userId);
  }
  // Users 1 and 3 get the flag and user 2 does not, which leaves two to clear and one to pass
  // over. The user is built anew from its stored fields, with only the flag and the stamp set
  // here.
  for (qint64 userId : {1, 3}) {
    const User user = users->userByUserId(userId);
    UserProperties properties = user.properties();
    properties.m_isUserForcedToChangeItsPassword = true;
    users->updateUser(User(userId, user.userName(), user.passwordHash(), user.status(),
                           user.isAdmin(), properties, user.createdUtcMillis(), 1000));
  }
  // Counting starts after the updates above, so those two are not included.
  int updates = 0;
  QObject::connect(engine(), &Engine::engineEvent, [&](const EngineEvent &event) {
    updates += event.type() == EngineEventType::UserUpdatedEngineEvent ? 1 : 0;
  });
  const auto setCanChangePassword = [&](PermissionState state) {
    GlobalPermissions permissions;
    permissions.m_canChangePassword = state;
    engine()->serverPropertyEngine()->setBasicGlobalPermissions(permissions);
  };

  // Neither Granted nor Inherited stops users from changing their password, so forced changes stay
  // in place and no user is updated.
  setCanChangePassword(PermissionState::Granted);
  setCanChangePassword(PermissionState::Inherited);
  EXPECT_EQ(updates, 0);
  // Takes the count from 0 to 2, one update each for users 1 and 3.
  setCanChangePassword(PermissionState::Denied);
  EXPECT_EQ(updates, 2);
  for (qint64 userId = 1; userId <= 3; ++userId) {
    EXPECT_FALSE(users->userByUserId(userId).properties().m_isUserForcedToChangeItsPassword);
  }
  EXPECT_EQ(users->userByUserId(1).lastModifiedUtcMillis(), 5000);
  // User 2 had no flag to clear, so it keeps its old stamp.
  EXPECT_EQ(users->userByUserId(2).lastModifiedUtcMillis(), 1000);
  // No flag is left, so denying again writes nothing and the count stays at 2.
  setCanChangePassword(PermissionState::Denied);
  EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace morvek_server_core_test
