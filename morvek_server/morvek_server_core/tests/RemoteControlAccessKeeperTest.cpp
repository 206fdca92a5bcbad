/*
 * Tests that granting and withdrawing remote control, room by room, sends the right lists to the
 * right users. SetUp logs the users in and hooks a recorder onto each connection; a test then
 * drives the keeper of user 1's session and compares the recorded events with a map of expected
 * ones. Reading the record empties it, so each comparison covers only what came since the last
 * one. Reactions to a login come one event-loop turn later, so a test must turn the loop before
 * checking them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include "MorvekServerFixture.h"
#include "RemoteControlAccessKeeper.h"
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"

using client_server_protocol::RemoteControlEnabledEvent;
using morvek_server_core_test::MorvekServerFixture;
using test_support::NativeTestClient;

namespace {

using Ids = QList<qint64>;

// User 1 shares its screen; users 7, 9 and 12 each have one connected session. The events the
// server hands to each connection are recorded as it sends them.
class RemoteControlAccessKeeperTest : public MorvekServerFixture {
 protected:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    for (const qint64 userId : {1, 7, 9, 12}) {
      addUser(userId);
      TcpConnection *connection = nullptr;
      UserSession *session = logIn(&m_clients[userId], userId, ClientType::Windows, QString(),
                                   &connection);
      ASSERT_NE(session, nullptr);
      record(userId, connection);
      if (userId == 1) {
        m_owner = session;
      }
    }
    // The keepers' reactions to these logins run on the next turn.
    turnEventLoop();
  }

  // Returns once a zero-delay timer has fired, which needs the event loop to run, so work put off
  // to the next turn gets its chance first.
  static void turnEventLoop() {
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    test_support::waitUntil([&turned] { return turned; });
  }

  // The cast drops other message types. The id is only the key to file events under, so a test may
  // pass a made-up one to keep a second device apart.
  void record(qint64 userId, TcpConnection *connection) {
    QObject::connect(
        connection, &TcpConnection::sendToClientWithDeletionRequested, connection,
        [this, userId](QSharedPointer<client_server_protocol::NetworkMessage> message) {
          if (const auto *event = dynamic_cast<const RemoteControlEnabledEvent *>(message.data())) {
            m_received[userId].append(*event);
          }
        });
  }

  RemoteControlAccessKeeper *keeper() const { return m_owner->remoteControlAccessKeeper(); }

  // What each user was sent since the last call, as (room, enabled users) with allower 1.
  QHash<qint64, QList<RemoteControlEnabledEvent>> takeReceived() {
    // Users who were sent nothing have no entry at all, so comparing with an empty map proves that
    // nobody was told anything.
    return std::exchange(m_received, {});
  }

  static RemoteControlEnabledEvent event(qint64 roomId, const Ids &enabledUserIds,
                                         qint64 allowerUserId = 1) {
    return RemoteControlEnabledEvent(allowerUserId, roomId, enabledUserIds);
  }

  // Indexed directly by user id, hence 13 slots for ids up to 12.
  NativeTestClient m_clients[13];
  UserSession *m_owner = nullptr;
  QHash<qint64, QList<RemoteControlEnabledEvent>> m_received;
};

using Received = QHash<qint64, QList<RemoteControlEnabledEvent>>;

TEST_F(RemoteControlAccessKeeperTest, AnnouncesGrantsAndWithdrawalsOfUnsortedLists) {
  struct Step {
    const char *name;
    Ids enabledUserIds;
    Received expected;
  };
  // Each step starts from the list the previous one left. Going from {7, 9} to {12, 9}, users 9
  // and 12 get the full new list, sorted, and 7 gets an empty one. Repeats and order make no
  // difference.
  const Step steps[] = {
      {"grant from the wire, unsorted with repeats",
       {9, 7, 9},
       {{7, {event(3, {7, 9})}}, {9, {event(3, {7, 9})}}}},
      {"9 stays, 7 goes, 12 comes",
       {12, 9},
       {{9, {event(3, {9, 12})}}, {12, {event(3, {9, 12})}}, {7, {event(3, {})}}}},
      {"the same grant in another order", {9, 12, 12}, {}},
      {"withdrawn", {}, {{9, {event(3, {})}}, {12, {event(3, {})}}}},
      {"nothing left to withdraw", {}, {}},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    keeper()->setRemoteControlEnabled(3, step.enabledUserIds);
    EXPECT_EQ(takeReceived(), step.expected);
    if (step.name == steps[1].name) {
      EXPECT_TRUE(keeper()->isRemoteControlAllowed(9, 3));
      EXPECT_TRUE(keeper()->isRemoteControlAllowed(12, 3));
      EXPECT_FALSE(keeper()->isRemoteControlAllowed(7, 3));
      EXPECT_FALSE(keeper()->isRemoteControlAllowed(9, 4));
    }
  }
  EXPECT_TRUE(keeper()->enabledUserIds(3).isEmpty());
}

TEST_F(RemoteControlAccessKeeperTest, EndOfScreenSharingWithdrawsOnlyThatRoom) {
  // No grant exists yet, so ending the share has nobody to tell.
  keeper()->onScreenSharingFinished(3);
  EXPECT_TRUE(takeReceived().isEmpty());

  keeper()->setRemoteControlEnabled(3, {7, 9});
  keeper()->setRemoteControlEnabled(4, {9});
  takeReceived();
  keeper()->onScreenSharingFinished(3);
  EXPECT_EQ(takeReceived(), Received({{7, {event(3, {})}}, {9, {event(3, {})}}}));
  EXPECT_FALSE(keeper()->isRemoteControlAllowed(9, 3));
  EXPECT_TRUE(keeper()->isRemoteControlAllowed(9, 4));
}

TEST_F(RemoteControlAccessKeeperTest, GrantedUserLoggingInAgainGetsTheGrantOnEverySession) {
  // Granting rooms in the order 5, 3, 4 shows that the ascending order expected below does not
  // come from the order of the calls. Room 4 belongs to user 7 alone and must not reach user 9.
  keeper()->setRemoteControlEnabled(5, {9, 12});
  keeper()->setRemoteControlEnabled(3, {9});
  keeper()->setRemoteControlEnabled(4, {7});
  takeReceived();

  NativeTestClient secondDevice;
  TcpConnection *connection = nullptr;
  ASSERT_NE(logIn(&secondDevice, 9, ClientType::Windows, QString(), &connection), nullptr);
  record(90, connection);
  EXPECT_TRUE(takeReceived().isEmpty());
  // One event-loop turn later, in ascending room order, on both of user 9's sessions.
  turnEventLoop();
  const QList<RemoteControlEnabledEvent> expected = {event(3, {9}), event(5, {9, 12})};
  EXPECT_EQ(takeReceived(), Received({{9, expected}, {90, expected}}));
}

TEST_F(RemoteControlAccessKeeperTest, EndOfOwnerSessionWithdrawsEveryGrant) {
  keeper()->setRemoteControlEnabled(4, {7, 12});
  keeper()->setRemoteControlEnabled(3, {12});
  takeReceived();
  // Another session ending changes nothing.
  delete userSessionPool()->userSessionsByUserId(7).first();
  EXPECT_TRUE(takeReceived().isEmpty());

  // User 12 hears of room 3 before room 4 although 4 was granted first, and user 7 has no session
  // left to tell. m_owner dangles from here on, so keeper() must not be called again.
  delete m_owner;
  EXPECT_EQ(takeReceived(), Received({{12, {event(3, {}), event(4, {})}}}));
}

}  // namespace
