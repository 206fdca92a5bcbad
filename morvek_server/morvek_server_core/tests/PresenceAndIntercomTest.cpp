/*
 * Checks how a user's presence status and intercom summary are derived from the user's sessions,
 * and which clients are told when they change. The tests set state directly on the sessions, the
 * presence manager or the engine, then compare the computed value and the events that logged-in
 * clients received. Values read straight after a call show that the server reacts within that
 * call, while events must be flushed to the clients before they are counted. forgetReceived
 * separates the events of the setup from those under test.
 */
#include "IntercomSummaryManager.h"
#include "EventFanOutFixture.h"
#include "LogCapture.h"
#include "PresenceStatusManager.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "UserToRoomRelationEngine.h"
#include "presence_status/PresenceStatusChangedEvent.h"
#include "user_intercom/UserIntercomSummaryChangedEvent.h"

using namespace client_server_protocol;
using test_support::LogCapture;
using testing::ElementsAre;

namespace morvek_server_core_test {
namespace {

FlatSet<qint64> rooms(const QList<qint64> &ids) { return FlatSet<qint64>(ids); }

// Fills only the listen and talk rooms; the last two sets stay empty, so comparing with it also
// requires them to be empty in the actual summary.
UserIntercomSummary summary(qint64 userId, const QList<qint64> &listen,
                            const QList<qint64> &talk = {}) {
  return UserIntercomSummary(userId, rooms(listen), rooms(talk), {}, {});
}

class PresenceAndIntercomTest : public EventFanOutTest {
 protected:
  PresenceStatusManager *presence() const { return m_server->presenceStatusManager(); }
  IntercomSummaryManager *intercom() const { return m_server->intercomSummaryManager(); }

  // Presence announcements one client received, as (user, status) pairs.
  static QList<QPair<qint64, int>> announced(const TestClient &client) {
    // Keeps repeats and the order of arrival, so a status announced twice shows up as two pairs.
    // One event may carry several users and then adds a pair for each.
    QList<QPair<qint64, int>> result;
    for (const auto &event :
         client.received<PresenceStatusChangedEvent>(NetworkMessageType::PresenceStatusChangedEvent)) {
      for (auto it = event.presenceStatuses().cbegin(); it != event.presenceStatuses().cend(); ++it) {
        result.append({it.key(), it.value().toInt()});
      }
    }
    return result;
  }
};

// Takes one user through the rules in order of strength. Without a session the result is Offline
// whatever was chosen, and a chosen Offline wins even with a session. In between, idleness beats
// the intercom, and listening in a room turns Available into BusyMeeting.
TEST_F(PresenceAndIntercomTest, StatusFollowsChoiceIdlenessWebSessionsAndIntercom) {
  addUser(1);
  addRoom(10, {1});
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Offline);
  presence()->setPresenceStatus(1, PresenceStatus::BusyWorking);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Offline);

  TestClient &desktop = login(1);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::BusyWorking);
  presence()->setPresenceStatus(1, PresenceStatus::Available);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Available);
  desktop.session->setIdleState(true);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Away);
  // The desktop is still idle at this point, so it is the web session, which is not idle, that
  // lifts the user from Away back to Available.
  TestClient &web = login(1, ClientType::Web, QString(), false);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Available);
  // The web session has to end first, or it would keep the user from turning Away when the desktop
  // goes idle again below.
  delete web.session;
  desktop.session->setIdleState(false);
  desktop.session->setUserIntercomSummary(summary(1, {10}));
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::BusyMeeting);
  desktop.session->setIdleState(true);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Away);
  presence()->setPresenceStatus(1, PresenceStatus::Offline);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Offline);
}

TEST_F(PresenceAndIntercomTest, KeptMobileSessionWithoutConnectionCountsAsAway) {
  addUser(1);
  // The last argument leaves the session without a connection. An iOS session with a device token
  // still counts, so the user is Away and not Offline.
  login(1, ClientType::iOS, "token", false);
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::Away);
}

TEST_F(PresenceAndIntercomTest, EmptySessionListIsLoggedAsMisuse) {
  LogCapture log;
  // An empty list gives false rather than true, although no session in it contradicts the
  // condition, and the call leaves a critical log line.
  EXPECT_FALSE(presence()->isEveryNonWebUserSessionIsIdleOrNoConnections({}));
  EXPECT_THAT(log.texts(QtCriticalMsg), ElementsAre("Must never enter here"));
}

TEST_F(PresenceAndIntercomTest, ChangesAreAnnouncedOnceToTheUsersConcerned) {
  addUser(1);
  addUser(2);
  // The administrator is not in room 10 and is told all the same, while user 4 shares no room with
  // user 1 and must hear nothing.
  addUser(3, true);
  addUser(4);
  addRoom(10, {1, 2});
  TestClient &watcher = login(2);
  TestClient &admin = login(3);
  TestClient &stranger = login(4);
  forgetReceived();
  // Handed out before any announcement: stored without an event.
  EXPECT_EQ(presence()->presenceStatus(1), PresenceStatus::Offline);

  TestClient &subject = login(1);
  flushAll();
  presence()->setPresenceStatus(1, PresenceStatus::Available);
  // Follows the status change without a flush between them, so Available and Away must go out as
  // two announcements and not be merged into the later one.
  subject.session->setIdleState(true);
  flushAll();
  subject.session->setIdleState(false);
  flushAll();

  // The login itself adds no entry, because the chosen status was still Offline at that time.
  const QList<QPair<qint64, int>> expected = {{1, PresenceStatus::Available},
                                              {1, PresenceStatus::Away},
                                              {1, PresenceStatus::Available}};
  EXPECT_EQ(announced(watcher), expected);
  EXPECT_EQ(announced(admin), expected);
  EXPECT_EQ(announced(subject), expected);
  EXPECT_TRUE(announced(stranger).isEmpty());
  // Idleness changed only the announced status; the user's own choice is still stored as
  // Available.
  EXPECT_EQ(presence()->presenceStatus(1), PresenceStatus::Available);
}

TEST_F(PresenceAndIntercomTest, SessionIdWithoutSessionIsLoggedByItsHashOnly) {
  test_support::NativeTestClient client;
  TcpConnection *connection = connectClient(&client);
  ASSERT_NE(connection, nullptr);
  LogCapture log;
  // No session in the pool has this id, so binding it must fail the lookup. The repeated letter
  // makes the raw id easy to find in the log.
  const QByteArray id(32, 'S');
  connection->setUserSessionId(id);
  const QStringList lines = log.texts(QtCriticalMsg);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines.first(), "UserSession not found by userSessionId \"" +
                               computeUserSessionIdHash(id).toHex() + "\"");
  // Searches the lines of all levels, since the raw id must not slip out in a debug line either.
  EXPECT_FALSE(log.texts().join('\n').contains(QString::fromLatin1(id)));
}

TEST_F(PresenceAndIntercomTest, MergedSummaryJoinsTheSessionsOfTheUser) {
  addUser(1);
  addRoom(3, {1});
  addRoom(5, {1});
  TestClient &desktop = login(1);
  TestClient &phone = login(1, ClientType::Android, "token");
  desktop.session->setUserIntercomSummary(summary(1, {5}));
  phone.session->setUserIntercomSummary(summary(1, {}, {3, 5}));
  // The merge is a union per kind: listening {5} and {} give {5}, talking {} and {3, 5} give {3,
  // 5}. A user without sessions gets an empty summary under their own id.
  EXPECT_EQ(intercom()->mergedUserIntercomSummary(1), summary(1, {5}, {3, 5}));
  EXPECT_EQ(intercom()->mergedUserIntercomSummary(2), summary(2, {}));
}

TEST_F(PresenceAndIntercomTest, EndingAListeningSessionAnnouncesTheSummaryWithoutIt) {
  addUser(1);
  addUser(2);
  addRoom(10, {1, 2});
  TestClient &watcher = login(2);
  TestClient &listener = login(1);
  listener.session->setUserIntercomSummary(summary(1, {10}));
  // Setting an equal summary again must not count twice: ending the session still has to leave the
  // user with nothing.
  listener.session->setUserIntercomSummary(summary(1, {10}));
  TestClient &quiet = login(1);
  forgetReceived();

  // This session had no intercom state, so the merged summary stays the same and no event may go
  // out.
  delete quiet.session;
  flush(watcher);
  EXPECT_EQ(watcher.count(NetworkMessageType::UserIntercomSummaryChangedEvent), 0);
  delete listener.session;
  flush(watcher);
  const auto events = watcher.received<UserIntercomSummaryChangedEvent>(
      NetworkMessageType::UserIntercomSummaryChangedEvent);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events.first().userIntercomSummary(), summary(1, {}));
}

TEST_F(PresenceAndIntercomTest, RemovedMemberLosesIntercomRightsAtOnce) {
  addUser(1);
  addUser(2);
  addRoom(10, {1, 2});
  addRoom(11, {1});
  TestClient &member = login(1);
  member.session->setUserIntercomSummary(summary(1, {10, 11}, {10}));
  forgetReceived();

  // Room 10 has to vanish from both the listen and the talk set. Room 11 remains, which is why the
  // status is still BusyMeeting.
  engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(1, 10);

  EXPECT_EQ(member.session->userIntercomSummary(), summary(1, {11}));
  EXPECT_EQ(presence()->finalPresenceStatus(1), PresenceStatus::BusyMeeting);
}

TEST_F(PresenceAndIntercomTest, DemotedAdministratorStopsTalkingWhereMembersMayNot) {
  RoomPermissions noTalk;
  noTalk.m_canIntercomTalk = PermissionState::Denied;
  // Set before the summary, so the administrator is shown to keep talking in room 10 although the
  // basic permissions deny it to members.
  engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(noTalk);
  addUser(1, true);
  addRoom(10, {1});
  TestClient &admin = login(1);
  admin.session->setUserIntercomSummary(summary(1, {10}, {10}));
  UserEngine *users = engine()->userEngine();
  const User before = users->userByUserId(1);

  // Copies the stored user and changes only the administrator flag and the update time, so the
  // demotion alone causes the recheck.
  users->updateUser(User(1, before.userName(), before.passwordHash(), before.status(), false,
                         before.properties(), before.createdUtcMillis(), 2000));

  // Only talking was denied, so the listen set must survive.
  EXPECT_EQ(admin.session->userIntercomSummary(), summary(1, {10}));
}

TEST_F(PresenceAndIntercomTest, BasicRoomPermissionChangesRecheckOnlyIntercomFlags) {
  addUser(1);
  addUser(2);
  addRoom(10, {1, 2});
  TestClient &watcher = login(2);
  TestClient &talker = login(1);
  talker.session->setUserIntercomSummary(summary(1, {10}, {10}));
  forgetReceived();

  RoomPermissions otherFlag;
  otherFlag.m_canShareScreen = PermissionState::Denied;
  engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(otherFlag);
  flush(watcher);
  EXPECT_EQ(watcher.count(NetworkMessageType::UserIntercomSummaryChangedEvent), 0);

  // Starts from the permissions already in force, so the talk flag is the only difference from the
  // previous call.
  RoomPermissions noTalk = otherFlag;
  noTalk.m_canIntercomTalk = PermissionState::Denied;
  engine()->serverPropertyEngine()->setBasicPublicRoomPermissions(noTalk);
  // Read before the flush: the session is corrected within the call, and the watcher's single
  // event carries the same reduced summary.
  EXPECT_EQ(talker.session->userIntercomSummary(), summary(1, {10}));
  flush(watcher);
  const auto events = watcher.received<UserIntercomSummaryChangedEvent>(
      NetworkMessageType::UserIntercomSummaryChangedEvent);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events.first().userIntercomSummary(), summary(1, {10}));
}

}  // namespace
}  // namespace morvek_server_core_test
