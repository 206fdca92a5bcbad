/*
 * Checks how the server reacts to engine events: which connections get a message, which devices
 * get a push, which sessions end and when clients are told to sync. A test stores users and rooms,
 * logs clients in, calls forgetReceived so that setup traffic no longer counts, then triggers a
 * reaction through an engine call or by emitting engineEvent directly. Counts are read after
 * flush, because messages arrive asynchronously and a zero proves nothing before that. Delayed
 * reactions, such as session deletion and the gathered data sync, are awaited with waitUntil.
 */
#include <QTimer>

#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "DataSyncRequiredEventSender.h"
#include "EngineEventHandler.h"
#include "EventFanOutFixture.h"
#include "LogCapture.h"
#include "PresenceStatusManager.h"
#include "GreenTimer.h"
#include "RoomPictureDeletedEngineEvent.h"
#include "ServerPropertyEngine.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessageEngine.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/TextMessageDeletedEvent.h"
#include "text_message/update/TextMessageChangedEvent.h"

using client_server_protocol::NetworkMessageType;
using client_server_protocol::RoomPictureChangedEvent;
using client_server_protocol::TextMessageCreatedEvent;
using test_support::LogCapture;
using test_support::waitUntil;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace morvek_server_core_test {
namespace {

class EngineEventHandlerTest : public EventFanOutTest {
 protected:
  // Looked up on each call rather than kept, because restartServer replaces the server and a
  // stored pointer would then dangle.
  EngineEventHandler *handler() const { return m_server->findChild<EngineEventHandler *>(); }

  // Goes through the engine instead of straight into storage, so the engine event is raised and
  // the handler reacts before the test looks at the results.
  qint64 createMessage(qint64 userId, qint64 roomId, const QString &text = "hi") {
    return engine()->textMessageEngine()->createTextMessage(
        userId, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
        TextMessageProperties());
  }

  // Varies only the two platform switches; the custom push options keep their defaults so they
  // cannot influence the outcome.
  void setPushesEnabled(bool android, bool iOS) {
    const ServerPushNotificationOptions &d = ServerPushNotificationOptions::defaultOptions();
    engine()->serverPropertyEngine()->setServerPushNotificationOptions(
        ServerPushNotificationOptions(android, iOS, d.isUseCustomPushOptionsForAndroid(),
                                      d.isUseCustomPushOptionsForIOS(),
                                      d.customPushOptionsForAndroid(),
                                      d.customPushOptionsForIOS()));
  }
};

TEST_F(EngineEventHandlerTest, NewMessageReachesEveryMemberConnectionAndPushesEligibleSessions) {
  for (qint64 userId = 1; userId <= 7; ++userId) {
    addUser(userId);
  }
  addRoom(10, {1, 2, 3, 4, 5, 6});
  addRoom(11, {7});
  // The relation exists only once addRoom has stored the members, so muting comes after it. The
  // properties are changed in a copy and take effect through the update below.
  UserToRoomRelation muted = engine()->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(4, 10);
  UserToRoomRelationProperties mutedProperties = muted.properties();
  mutedProperties.setIsNotificationsMuted(true);
  engine()->userToRoomRelationEngine()->updateUserToRoomRelation(
      UserToRoomRelation(4, 10, mutedProperties));
  setPushesEnabled(true, true);

  TestClient &authorDesktop = login(1);
  TestClient &authorPhone = login(1, ClientType::Android, "author-token");
  TestClient &phone = login(2, ClientType::Android, "token-2");
  TestClient &tablet = login(2, ClientType::iOS, "token-2b");
  TestClient &desktop = login(3);
  TestClient &mutedPhone = login(4, ClientType::iOS, "token-4");
  TestClient &pushesOff = login(5, ClientType::Android, "token-5");
  // The presence statuses are passed on with their default values, so the switched-off flag is the
  // only reason this phone gets no push.
  pushesOff.session->setUserPushNotificationOptions(
      UserPushNotificationOptions(false, UserPushNotificationOptions().presenceStatusesWithPushEnabled()));
  TestClient &offline = login(6, ClientType::Android, "token-6");
  // Only the presence changes here; the connection stays open, so this client must still receive
  // the message.
  m_server->presenceStatusManager()->setPresenceStatus(6, PresenceStatus::Offline);
  TestClient &outsider = login(7);
  forgetReceived();

  const qint64 textMessageId = createMessage(1, 10);

  // The author's own two connections are in the list as well: the sender is left out of pushes,
  // not out of the message event.
  for (TestClient *member :
       {&authorDesktop, &authorPhone, &phone, &tablet, &desktop, &mutedPhone, &pushesOff, &offline}) {
    flush(*member);
    const auto created = member->received<TextMessageCreatedEvent>(
        NetworkMessageType::TextMessageCreatedEvent);
    // Stops the test on a wrong count, since first() must not be called on an empty list.
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().textMessage().textMessageId(), textMessageId);
  }
  // Without this flush the zero below could merely mean that a message is still on its way.
  flush(outsider);
  EXPECT_EQ(outsider.count(NetworkMessageType::TextMessageCreatedEvent), 0);
  // One push for each of the member's two devices; none for the author, the muted member, the
  // member with pushes off, the member shown as Offline and the desktop.
  EXPECT_THAT(m_pushes->targetUserIds(), UnorderedElementsAre(2, 2));
  for (const auto &push : m_pushes->pushes()) {
    EXPECT_EQ(push.kind, "text");
    EXPECT_EQ(push.textMessage.textMessageId(), textMessageId);
    EXPECT_TRUE(push.target == phone.session->pushNotificationTarget() ||
                push.target == tablet.session->pushNotificationTarget());
  }
}

TEST_F(EngineEventHandlerTest, WithPushesOffForBothPlatformsMessagesArriveWithoutPushes) {
  addUser(1);
  addUser(2);
  addRoom(10, {1, 2});
  // User 2 has an Android session with a token, which earned a push in the test above, so these
  // switches alone explain its absence here.
  setPushesEnabled(false, false);
  TestClient &phone = login(2, ClientType::Android, "token-2");
  forgetReceived();

  createMessage(1, 10);

  flush(phone);
  EXPECT_EQ(phone.count(NetworkMessageType::TextMessageCreatedEvent), 1);
  EXPECT_TRUE(m_pushes->pushes().isEmpty());
}

// Message changes and new attachments go to every connection of the members; deletions and
// pictures only to connections that finished their handshake.
TEST_F(EngineEventHandlerTest, BroadcastRowsSkipConnectionsWithoutHandshake) {
  addUser(1);
  addUser(2);
  addRoom(10, {1, 2});
  TestClient &ready = login(2);
  // The last argument leaves out the handshake: the connection is given its session id but is not
  // bound the way a login binds it.
  TestClient &early = login(2, ClientType::Windows, QString(), true, false);
  // Created before forgetReceived, so the event of the creation itself is not counted.
  const qint64 textMessageId = createMessage(1, 10);
  const TextMessage message = engine()->textMessageEngine()->textMessageByTextMessageId(textMessageId);
  forgetReceived();

  TextMessageSet changed;
  changed.insert(message);
  // The events are emitted by hand, so only the handler's reaction runs; the message stays in
  // storage and one object can serve for both the change and the deletion.
  emit engine()->engineEvent(TextMessagesUpdatedEngineEvent(changed, changed));
  emit engine()->engineEvent(TextMessageDeletedEngineEvent(message));
  emit engine()->engineEvent(RoomPictureDeletedEngineEvent(10));

  flush(ready);
  // The flush marker is sent directly on the connection and needs no handshake, so the zero counts
  // for this client are conclusive.
  flush(early);
  EXPECT_EQ(ready.count(NetworkMessageType::TextMessageChangedEvent), 1);
  EXPECT_EQ(early.count(NetworkMessageType::TextMessageChangedEvent), 1);
  EXPECT_EQ(ready.count(NetworkMessageType::TextMessageDeletedEvent), 1);
  EXPECT_EQ(early.count(NetworkMessageType::TextMessageDeletedEvent), 0);
  // A deleted picture is announced as a change whose image data is empty; there is no separate
  // deletion message to look for.
  const auto pictures =
      ready.received<RoomPictureChangedEvent>(NetworkMessageType::RoomPictureChangedEvent);
  ASSERT_FALSE(pictures.isEmpty());
  EXPECT_EQ(pictures.last().roomPicture().roomId(), 10);
  EXPECT_TRUE(pictures.last().roomPicture().imageData().isEmpty());
  EXPECT_EQ(early.count(NetworkMessageType::RoomPictureChangedEvent), 0);
}

TEST_F(EngineEventHandlerTest, AttachmentEventOfAMissingMessageIsLoggedAndSendsNothing) {
  addUser(1);
  addRoom(10, {1});
  TestClient &member = login(1);
  forgetReceived();
  // Capturing starts after the setup, so critical messages logged while logging in cannot disturb
  // the exact list below.
  LogCapture log;

  // No message is created in this test, so the lookups of 999 here and 998 below both fail.
  emit engine()->engineEvent(AttachmentDeletedEngineEvent(5, 999));
  const Attachment attachment(6, 998, 10, AttachmentState::Initial, "f", 1, QByteArray(),
                              AttachmentProperties(), 1, 1);
  emit engine()->engineEvent(AttachmentUpdatedEngineEvent(attachment, attachment));

  // ElementsAre demands exactly these two texts in the order of the events; one more critical
  // message would fail the test.
  EXPECT_THAT(log.texts(QtCriticalMsg),
              ElementsAre("TextMessage not found by textMessageId= 999",
                          "TextMessage not found by textMessageId= 998"));
  flush(member);
  EXPECT_EQ(member.count(NetworkMessageType::AttachmentDeletedEvent), 0);
  EXPECT_EQ(member.count(NetworkMessageType::AttachmentChangedEvent), 0);
}

TEST_F(EngineEventHandlerTest, NameOrPasswordOrStatusChangeEndsTheUsersSessionsLater) {
  // One row of the table: change builds the updated user from the stored one, and endsSessions
  // tells whether that update must end the user's sessions.
  struct Case {
    const char *name;
    std::function<User(const User &)> change;
    bool endsSessions;
  };
  // Keeps the id and creation time, so each row below can alter a single property and pass the
  // rest through unchanged.
  const auto with = [](const User &u, const QString &name, const QString &hash, UserStatus status,
                       bool isAdmin, const UserProperties &properties) {
    return User(u.userId(), name, hash, status, isAdmin, properties, u.createdUtcMillis(), 2000);
  };
  UserProperties profile;
  profile.m_jobTitle = "chief";
  const std::vector<Case> cases = {
      {"rename", [&](const User &u) { return with(u, u.userName() + "x", u.passwordHash(), u.status(), u.isAdmin(), u.properties()); }, true},
      {"password", [&](const User &u) { return with(u, u.userName(), "other", u.status(), u.isAdmin(), u.properties()); }, true},
      {"suspend", [&](const User &u) { return with(u, u.userName(), u.passwordHash(), UserStatus::Suspended, u.isAdmin(), u.properties()); }, true},
      {"deletion", [&](const User &u) { return with(u, u.userName(), u.passwordHash(), UserStatus::DeletionInProgress, u.isAdmin(), u.properties()); }, true},
      {"profile", [&](const User &u) { return with(u, u.userName(), u.passwordHash(), u.status(), u.isAdmin(), profile); }, false},
      {"admin flag", [&](const User &u) { return with(u, u.userName(), u.passwordHash(), u.status(), !u.isAdmin(), u.properties()); }, false},
  };
  // Shortens the delay before the first update, so that each round waits only briefly.
  handler()->setUserSessionDeletionDelayMillis(1);
  addUser(99);
  qint64 userId = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh user, 1 to 6, so a suspended or renamed user does not carry over into
    // the next one.
    ++userId;
    addUser(userId);
    // These references stay valid while further logins grow the client list, because the list
    // holds pointers to separately allocated clients.
    TestClient &desktop = login(userId);
    // This session has no connection, which shows that sessions are ended for the user and not
    // just for open connections.
    TestClient &phone = login(userId, ClientType::Android, "token", false);
    // Logged in anew in every round, because the previous round ended the control session.
    TestClient &control = login(99);
    UserEngine *users = engine()->userEngine();
    users->updateUser(c.change(users->userByUserId(userId)));
    // The session of the renamed control user ends after the same delay, set off later.
    const User controlUser = users->userByUserId(99);
    // The name is read back each round and grows by one "y", so every update is a real rename.
    users->updateUser(with(controlUser, controlUser.userName() + "y", controlUser.passwordHash(),
                           controlUser.status(), controlUser.isAdmin(), controlUser.properties()));
    // Deletion waits for the event loop, so right after the update the session must still exist.
    EXPECT_NE(desktop.session, nullptr);
    // Once the later deletion has happened, the earlier one would have too. This gives the cases
    // that keep their sessions a definite moment to check, instead of passing because it was too
    // soon.
    ASSERT_TRUE(waitUntil([&] { return control.session == nullptr; }));
    EXPECT_EQ(desktop.session == nullptr, c.endsSessions);
    EXPECT_EQ(phone.session == nullptr, c.endsSessions);
  }
}

TEST_F(EngineEventHandlerTest, TenMembershipChangesInOneBurstGiveOneDataSyncPerConnection) {
  // User 1 is in the room from the start, users 2 to 11 join it and user 12 never does, which
  // makes ten changes and one stranger.
  for (qint64 userId = 1; userId <= 12; ++userId) {
    addUser(userId);
  }
  addRoom(10, {1});
  TestClient &first = login(1);
  TestClient &second = login(1);
  TestClient &newcomer = login(2);
  TestClient &stranger = login(12);
  forgetReceived();
  DataSyncRequiredEventSender *sender = handler()->dataSyncRequiredEventSender();
  // Long enough that the ten changes fall into one burst on a slow machine too.
  sender->setGatheringIntervalMillis(500);

  for (qint64 userId = 2; userId <= 11; ++userId) {
    engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(userId, 10, UserToRoomRelationProperties()));
  }
  // Nothing may have been sent yet: the ten changes are still being gathered.
  EXPECT_TRUE(sender->isPending());
  ASSERT_TRUE(waitUntil([&] { return !sender->isPending(); }));

  // User 1 is affected by all ten joins and user 2 by its own and the nine after it, yet each
  // connection gets one event. The two connections of user 1 are counted separately.
  for (TestClient *client : {&first, &second, &newcomer}) {
    flush(*client);
    EXPECT_EQ(client->count(NetworkMessageType::DataSyncRequiredEvent), 1);
  }
  flush(stranger);
  EXPECT_EQ(stranger.count(NetworkMessageType::DataSyncRequiredEvent), 0);
}

TEST_F(EngineEventHandlerTest, EmptyEnqueueStartsNothingButPostponesAPendingSend) {
  DataSyncRequiredEventSender *sender = handler()->dataSyncRequiredEventSender();
  // Taking hold of the inner timer lets the test see whether a send is scheduled and trigger it
  // without waiting for the interval.
  GreenTimer *timer = sender->findChild<GreenTimer *>();
  ASSERT_NE(timer, nullptr);
  sender->enqueueUserIds({});
  EXPECT_FALSE(timer->isActive());
  // A repeated id is accepted and starts the timer like a single one. No such user is stored here,
  // so only the timer state matters.
  sender->enqueueUserIds({1, 1});
  EXPECT_TRUE(timer->isActive());
  timer->fire();
  EXPECT_FALSE(sender->isPending());
}

TEST_F(EngineEventHandlerTest, NewUserJoinsTheAutoAddRoomsOnly) {
  addUser(1);
  RoomProperties autoAdd;
  autoAdd.setAutoAddNewUsersToThisRoom(true);
  addRoom(10, {1}, autoAdd);
  addRoom(11, {1});
  addRoom(12, {1}, autoAdd);
  TestClient &member = login(1);
  forgetReceived();

  // Created through the engine, because addUser writes straight to storage and would raise no
  // event for the handler to act on.
  engine()->userEngine()->createUser(User(2, "newcomer", "hash", UserStatus::Active, false,
                                          UserProperties(), 1000, 1000));

  // Checked without running the event loop first: the joins are complete when createUser returns,
  // and only the data sync is delayed.
  EXPECT_TRUE(engine()->roomEngine()->isUserInRoom(2, 10));
  EXPECT_FALSE(engine()->roomEngine()->isUserInRoom(2, 11));
  EXPECT_TRUE(engine()->roomEngine()->isUserInRoom(2, 12));
  ASSERT_TRUE(waitUntil([&] { return !handler()->dataSyncRequiredEventSender()->isPending(); }));
  flush(member);
  // The newcomer joined two rooms this member belongs to, 10 and 12, and both changes are gathered
  // into one event.
  EXPECT_EQ(member.count(NetworkMessageType::DataSyncRequiredEvent), 1);
}

}  // namespace
}  // namespace morvek_server_core_test
