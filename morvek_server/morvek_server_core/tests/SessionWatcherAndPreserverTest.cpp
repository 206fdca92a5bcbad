/*
 * Tests how a user's devices learn of each other's sessions, and which sessions survive a restart
 * of the server. The first test follows one session from login through a lost connection to its
 * deletion, reading the events another device gets. The others look at snapshots: which sessions
 * leave one, and which stored ones turn back into sessions once restartServer() has run. Restart
 * checks depend on a fixed clock, as a snapshot's age decides whether it is still good.
 */
#include "EventFanOutFixture.h"
#include "LogCapture.h"
#include "UserSessionPreserver.h"
#include "UserSessionSnapshotEngine.h"
#include "UtcClock.h"
#include "user_session/UserSessionCreatedEvent.h"
#include "user_session/UserSessionDeletedEvent.h"
#include "user_session/UserSessionInfoChangedEvent.h"

using namespace client_server_protocol;
using test_support::LogCapture;
using test_support::waitUntil;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace morvek_server_core_test {
namespace {

constexpr qint64 kNow = 1'800'000'000'000;
constexpr qint64 kMinute = 60'000;
constexpr qint64 kDay = 24 * 60 * kMinute;

class SessionWatcherAndPreserverTest : public EventFanOutTest {
 protected:
  UserSessionSnapshotEngine *snapshots() { return engine()->userSessionSnapshotEngine(); }

  // The token fills both token fields, and the key and push options are the same in each snapshot,
  // so the restart test knows what values to expect back.
  static UserSessionSnapshot snapshot(const QByteArray &id, qint64 userId, ClientType clientType,
                                      const QString &token, qint64 lastAccess) {
    return UserSessionSnapshot(
        id, userId,
        UserSessionSnapshotProperties(clientType, token, token, "key", true,
                                      UserPushNotificationOptions(true, FlatSet<qint8>({2}))),
        lastAccess);
  }
};

TEST_F(SessionWatcherAndPreserverTest, OtherDevicesHearOfSessionsBeginningAndEnding) {
  addUser(1);
  TestClient &first = login(1);
  flushAll();
  // Drops the events of this client's own login, so the single event counted below belongs to the
  // second session.
  first.forget();

  TestClient &second = login(1, ClientType::Android, "token");
  flushAll();
  // The new device hears of its own session as well, so both clients must hold exactly one event.
  for (TestClient *client : {&first, &second}) {
    const auto created =
        client->received<UserSessionCreatedEvent>(NetworkMessageType::UserSessionCreatedEvent);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().userSessionInfo().userSessionIdHash(),
              second.session->userSessionIdHash());
    EXPECT_EQ(created.first().userSessionInfo().clientType(), ClientType::Android);
  }
  // The kept phone loses its connection: the others see it without an address.
  first.forget();
  second.client.reset();
  // The loss is noticed only while events are processed, hence the wait. The session itself must
  // outlive its connection, as the check further down confirms.
  ASSERT_TRUE(waitUntil([&] { return second.connection == nullptr; }));
  flushAll();
  const auto changed =
      first.received<UserSessionInfoChangedEvent>(NetworkMessageType::UserSessionInfoChangedEvent);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.first().userSessionInfo().clientIpV4Address(), 0u);
  ASSERT_NE(second.session, nullptr);

  // Copied first, because the session cannot be asked for its hash once it is deleted.
  const QByteArray hash = second.session->userSessionIdHash();
  delete second.session;
  flushAll();
  const auto deleted =
      first.received<UserSessionDeletedEvent>(NetworkMessageType::UserSessionDeletedEvent);
  ASSERT_EQ(deleted.size(), 1);
  EXPECT_EQ(deleted.first().userSessionIdHash(), hash);
}

TEST_F(SessionWatcherAndPreserverTest, OnlyWebAndReachableMobileSessionsLeaveSnapshots) {
  addUser(1);
  // One session for each case: Windows is left out in spite of its token, Android is left out for
  // want of one, while Web needs none and iOS has one.
  login(1, ClientType::Windows, "ignored", false);
  login(1, ClientType::Android, QString(), false);
  TestClient &web = login(1, ClientType::Web, QString(), false);
  TestClient &phone = login(1, ClientType::iOS, "token", false);
  const QByteArray webId = web.session->userSessionId();
  const QByteArray phoneId = phone.session->userSessionId();
  // Ending a session takes its snapshot with it, so only the phone's is left to find.
  delete web.session;

  QList<QByteArray> stored;
  for (const UserSessionSnapshot &s : snapshots()->takeAllUserSessionSnapshots()) {
    stored.append(s.userSessionId());
  }
  EXPECT_THAT(stored, ElementsAre(phoneId));
  EXPECT_NE(webId, phoneId);
}

TEST_F(SessionWatcherAndPreserverTest, RestartRestoresLiveSessionsOfActiveUsersOnly) {
  FixedUtcClock clock(kNow);
  addUser(1);
  addUser(2, false, UserStatus::Suspended);
  addUser(4, false, UserStatus::DeletionInProgress);
  addUser(5);
  // Each row stands for one reason to keep or drop a snapshot, and its letter names it in a failed
  // comparison. Web is kept at 20 minutes but not at 40, iOS at 6 days but not at 8. Rows f and g
  // belong to users who are not active, h to a user deleted below, and i to a client type with no
  // timeout. That leaves a, c and e.
  const QList<UserSessionSnapshot> stored = {
      snapshot(QByteArray(32, 'a'), 1, ClientType::Web, QString(), kNow - 20 * kMinute),
      snapshot(QByteArray(32, 'b'), 1, ClientType::Web, QString(), kNow - 40 * kMinute),
      snapshot(QByteArray(32, 'c'), 1, ClientType::iOS, "ios", kNow - 6 * kDay),
      snapshot(QByteArray(32, 'd'), 1, ClientType::iOS, "ios", kNow - 8 * kDay),
      snapshot(QByteArray(32, 'e'), 1, ClientType::Android, "android", kNow - kMinute),
      snapshot(QByteArray(32, 'f'), 2, ClientType::Web, QString(), kNow - kMinute),
      snapshot(QByteArray(32, 'g'), 4, ClientType::Web, QString(), kNow - kMinute),
      snapshot(QByteArray(32, 'h'), 5, ClientType::Web, QString(), kNow - kMinute),
      snapshot(QByteArray(32, 'i'), 1, ClientType::Windows, QString(), kNow - kMinute),
  };
  for (const UserSessionSnapshot &s : stored) {
    snapshots()->saveUserSessionSnapshot(s);
  }
  // A user removed after the snapshot was taken.
  engine()->userEngine()->deleteUserByUserId(5);
  QCoreApplication::processEvents();

  // Must exist before the restart, since the lines checked below are written while sessions are
  // being restored.
  LogCapture log;
  restartServer();

  QList<QByteArray> restored;
  for (UserSession *session : pool()->allUserSessions()) {
    restored.append(session->userSessionId());
  }
  EXPECT_THAT(restored, UnorderedElementsAre(QByteArray(32, 'a'), QByteArray(32, 'c'),
                                             QByteArray(32, 'e')));
  UserSession *android = pool()->userSessionByUserSessionId(QByteArray(32, 'e'));
  ASSERT_NE(android, nullptr);
  // Checks that the stored properties come back too, not just the id; snapshot() put the token
  // into this field as well.
  EXPECT_EQ(android->voIpDeviceToken(), "android");
  EXPECT_EQ(android->pushNotificationEncryptionKey(), "key");
  EXPECT_TRUE(android->isClientSignedByProductionCertificate());
  EXPECT_EQ(android->userPushNotificationOptions(),
            UserPushNotificationOptions(true, FlatSet<qint8>({2})));
  // Matches row i: a Windows session has no defined timeout, so its snapshot counts as expired in
  // spite of being one minute old.
  EXPECT_TRUE(log.contains(QtCriticalMsg,
                           "Timeout is not defined, consider the UserSessionSnapshot expired"));
  EXPECT_TRUE(log.contains(QtDebugMsg, "3 UserSession-s restored from UserSessionSnapshot-s."));
  // The restored sessions are stored again at once, the others are gone for good.
  EXPECT_EQ(snapshots()->takeAllUserSessionSnapshots().size(), 3);
}

}  // namespace
}  // namespace morvek_server_core_test
