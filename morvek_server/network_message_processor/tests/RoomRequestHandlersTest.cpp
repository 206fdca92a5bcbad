/*
 * Exercises the requests that create, change, clone, delete and read rooms, along with those for
 * users, pictures and the users-to-rooms chart. A test typically sends a request on behalf of a
 * user id through respond or errorOf, then compares both the answer and the state left in the
 * engine. Each test starts from a public room in which Alice is moderator and Bob a plain member.
 * Fixed clocks make modification times predictable, and a log capture is set up before the request
 * whose log line is wanted. Changes that no request under test should make are written straight to
 * the engine.
 */
#include <gmock/gmock.h>

#include <functional>

#include "EngineEvent.h"
#include "EngineEventType.h"
#include "HandlerTestFixture.h"
#include "LogCapture.h"
#include "RoomPictureEngine.h"
#include "ServerPropertyEngine.h"
#include "TextMessageEngine.h"
#include "UserPictureEngine.h"
#include "UsersToRoomsChartBuilder.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClearChatHistoryResponse.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/ClonePublicRoomResponse.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "room/DeleteRoomRequest.h"
#include "room/DeleteRoomResponse.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/RenamePublicRoomResponse.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetAutoAddNewUsersToRoomResponse.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomResponse.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomResponse.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "room_picture/SetRoomPictureResponse.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

using namespace client_server_protocol;
using test_support::LogCapture;

namespace {

// Serves both as input for the fixture's room and as the expected relation of somebody who creates
// a room.
UserToRoomRelationProperties moderatorProperties() {
  UserToRoomRelationProperties properties;
  properties.setIsModerator(true);
  return properties;
}

class RoomRequestHandlersTest : public HandlerTest {
 public:
  // The base runs first, because the engine, the user ids and createRoom used here belong to it.
  void SetUp() override {
    HandlerTest::SetUp();
    m_roomId = createRoom(RoomType::Public, QStringLiteral("Team"),
                          {member(m_aliceId, moderatorProperties()), member(m_bobId)});
  }

  // Set anew for every test; 0 is also the id that a creation answer carries when no room was
  // made.
  qint64 m_roomId = 0;
};

// The three switches: each changes only its own flag and the modification time, and a value
// the room already has changes nothing.
TEST_F(RoomRequestHandlersTest, RoomSwitchesChangeOnlyTheirFlag) {
  // The lambdas capture nothing, so the fixture is passed in as an argument. With the flag given
  // as a pointer to its getter, one loop body serves all three switches.
  struct Case {
    const char *name;
    std::function<ResponseError(RoomRequestHandlersTest *, qint64 roomId, bool value)> send;
    bool (RoomProperties::*flag)() const;
  };
  const Case cases[] = {
      {"auto add",
       [](RoomRequestHandlersTest *test, qint64 roomId, bool value) {
         return test->errorOf<SetAutoAddNewUsersToRoomResponse>(
             SetAutoAddNewUsersToRoomRequest(7, roomId, value), test->m_aliceId);
       },
       &RoomProperties::autoAddNewUsersToThisRoom},
      {"self add",
       [](RoomRequestHandlersTest *test, qint64 roomId, bool value) {
         return test->errorOf<SetCanUsersSelfAddToRoomResponse>(
             SetCanUsersSelfAddToRoomRequest(7, roomId, value), test->m_aliceId);
       },
       &RoomProperties::canUserSelfAddToThisRoom},
      {"self remove",
       [](RoomRequestHandlersTest *test, qint64 roomId, bool value) {
         return test->errorOf<SetCanUsersSelfRemoveFromRoomResponse>(
             SetCanUsersSelfRemoveFromRoomRequest(7, roomId, value), test->m_aliceId);
       },
       &RoomProperties::canUserSelfRemoveFromThisRoom},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Room before = room(m_roomId);
    // The present value is read rather than assumed, so the case holds whatever the default of the
    // flag is.
    const bool current = (before.properties().*c.flag)();
    // Differs from the creation time of 1000, so a write during this case can be told from the
    // original state.
    FixedUtcClock clock(5000);

    // First send the value the room already has: it must succeed and still leave the room equal to
    // its earlier copy.
    EXPECT_FALSE(c.send(this, m_roomId, current).isError());
    EXPECT_EQ(room(m_roomId), before);

    // Now the opposite value, which has to reach the room and move the modification time to 5000
    // while the creation time stays at 1000.
    EXPECT_FALSE(c.send(this, m_roomId, !current).isError());
    const Room after = room(m_roomId);
    // Kept from before the change and compared only after the flag is put back; a second property
    // altered along the way would then still differ.
    RoomProperties expected = before.properties();
    EXPECT_EQ((after.properties().*c.flag)(), !current);
    EXPECT_EQ(after.lastModifiedUtcMillis(), 5000);
    EXPECT_EQ(after.createdUtcMillis(), 1000);
    EXPECT_EQ(after.roomName(), before.roomName());
    // Put back, so that only the flag differed.
    c.send(this, m_roomId, current);
    EXPECT_EQ(room(m_roomId).properties(), expected);

    // Started after the successful requests, so that the captured text belongs to the failing one.
    // The same message is expected in the answer and as a critical log entry.
    LogCapture log;
    EXPECT_EQ(c.send(this, 999, true).errorText(), "Room not found by roomId=999.");
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Room not found by roomId=999.")));
  }
}

// Deleting, renaming, setting permissions, cloning and setting a picture share one error text for
// an unknown room id.
TEST_F(RoomRequestHandlersTest, ChangesOfAMissingRoomAnswerNotFound) {
  const QString text = QStringLiteral("Room not found by roomId=999.");
  EXPECT_EQ(errorOf<DeleteRoomResponse>(DeleteRoomRequest(1, 999), m_adminId).errorText(), text);
  EXPECT_EQ(errorOf<RenamePublicRoomResponse>(RenamePublicRoomRequest(1, 999, "x"), m_adminId)
                .errorText(),
            text);
  EXPECT_EQ(errorOf<SetSpecificRoomPermissionsResponse>(
                SetSpecificRoomPermissionsRequest(1, 999, RoomPermissions()), m_adminId)
                .errorText(),
            text);
  EXPECT_EQ(
      errorOf<ClonePublicRoomResponse>(ClonePublicRoomRequest(1, 999, "x"), m_adminId).errorText(),
      text);
  EXPECT_EQ(errorOf<SetRoomPictureResponse>(
                SetRoomPictureRequest(1, 999, "png", RoomPictureProperties()), m_adminId)
                .errorText(),
            text);
}

// Creation and renaming treat names differently: creation strips surrounding blanks and refuses
// what is then empty, while renaming stores the name exactly as sent.
TEST_F(RoomRequestHandlersTest, CreateTrimsTheNameAndRenameKeepsIt) {
  // A space, a tab and a space trim down to nothing. The refusal still carries request id 3, which
  // lets the client match it to its request.
  const auto refused = respond<CreatePublicRoomResponse>(
      CreatePublicRoomRequest(3, QStringLiteral(" \t ")), m_aliceId);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->error().errorText(), "Room name is empty.");
  EXPECT_EQ(refused->requestId(), 3);

  FixedUtcClock clock(7000);
  const auto created = respond<CreatePublicRoomResponse>(
      CreatePublicRoomRequest(4, QStringLiteral("  Lounge  ")), m_aliceId);
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->error().isError());
  const Room lounge = room(created->createdRoomId());
  EXPECT_EQ(lounge.roomName(), "Lounge");
  EXPECT_EQ(lounge.roomType(), RoomType::Public);
  EXPECT_EQ(lounge.properties(), RoomProperties());
  EXPECT_EQ(lounge.createdUtcMillis(), 7000);
  // The creator becomes a member with the moderator flag set and every other relation property at
  // its default.
  EXPECT_EQ(relation(m_aliceId, lounge.roomId()).properties(), moderatorProperties());

  // Neither the padded name nor the null one is refused or altered, although creation would have
  // trimmed the first and rejected the second.
  for (const QString &name : {QStringLiteral("  Blanks kept  "), QString()}) {
    const auto renamed = respond<RenamePublicRoomResponse>(
        RenamePublicRoomRequest(5, lounge.roomId(), name), m_aliceId);
    ASSERT_TRUE(renamed);
    EXPECT_FALSE(renamed->error().isError());
    EXPECT_EQ(room(lounge.roomId()).roomName(), name);
  }
}

// A clone takes over the members with their own relation properties, but not the settings of the
// room. The user who asks for it additionally becomes moderator of the copy.
TEST_F(RoomRequestHandlersTest, CloneCopiesMembersAndMakesTheClonerModerator) {
  UserToRoomRelationProperties bobsProperties;
  bobsProperties.setIsPinned(true);
  bobsProperties.setIsNotificationsMuted(true);
  RoomPermissions personal;
  personal.m_canSendTextMessagesInMainThread = PermissionState::Denied;
  bobsProperties.setPersonalRoomPermissions(personal);
  // Alice is archived and not a moderator in the source, so the moderator flag found later can
  // only come from cloning.
  UserToRoomRelationProperties alicesProperties;
  alicesProperties.setIsArchived(true);
  // Settings that differ from the defaults, so that copying them by mistake would show in the
  // comparison with RoomProperties() below.
  RoomProperties settings;
  settings.setAutoAddNewUsersToThisRoom(true);
  settings.setCanUserSelfAddToThisRoom(true);
  RoomPermissions specific;
  specific.m_canSendTextMessagesInMainThread = PermissionState::Denied;
  settings.setSpecificRoomPermissions(specific);
  const qint64 source =
      createRoom(RoomType::Public, QStringLiteral("Source"),
                 {member(m_aliceId, alicesProperties), member(m_bobId, bobsProperties)}, settings);

  const auto response = respond<ClonePublicRoomResponse>(
      ClonePublicRoomRequest(9, source, QStringLiteral(" Copy ")), m_aliceId);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->error().isError());
  const Room copy = room(response->createdRoomId());
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy.roomId(), source);
  // The blanks around the name survive, as with renaming and unlike plain creation.
  EXPECT_EQ(copy.roomName(), " Copy ");
  EXPECT_EQ(copy.properties(), RoomProperties());
  // Her archived flag is carried over and the moderator flag is added to it, not put in its place.
  UserToRoomRelationProperties expectedAlice = alicesProperties;
  expectedAlice.setIsModerator(true);
  EXPECT_EQ(relation(m_aliceId, copy.roomId()).properties(), expectedAlice);
  EXPECT_EQ(relation(m_bobId, copy.roomId()).properties(), bobsProperties);
  // The admin is not a member of the source and gets no relation to the copy either.
  EXPECT_TRUE(relation(m_adminId, copy.roomId()).isNull());
}

// Walks one pair of users through three requests: the first creates the room, the second is
// refused while Alice's relation is still open, and the third succeeds once that relation is
// archived and returns the same room id.
TEST_F(RoomRequestHandlersTest, PrivateRoomIsReusedOnlyAfterArchiving) {
  const auto created =
      respond<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(1, m_bobId), m_aliceId);
  ASSERT_TRUE(created);
  EXPECT_FALSE(created->error().isError());
  const qint64 roomId = created->createdRoomId();
  EXPECT_EQ(room(roomId).roomType(), RoomType::Private);

  const auto open =
      respond<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(2, m_bobId), m_aliceId);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->error().errorText(), "UserToRoomRelationState::Abandoned expected");

  // Pinned and muted are set besides archived, so that the check after reuse can tell a full reset
  // from merely clearing the archived flag.
  UserToRoomRelationProperties archived;
  archived.setIsArchived(true);
  archived.setIsPinned(true);
  archived.setIsNotificationsMuted(true);
  // Written directly to the engine, as only the resulting state matters here and not the request
  // that would lead to it.
  m_engine->userToRoomRelationEngine()->updateUserToRoomRelation(
      UserToRoomRelation(m_aliceId, roomId, archived));
  const auto reused =
      respond<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(3, m_bobId), m_aliceId);
  ASSERT_TRUE(reused);
  EXPECT_FALSE(reused->error().isError());
  EXPECT_EQ(reused->createdRoomId(), roomId);
  // Reuse puts Alice's relation back to its defaults, so the pin and the mute are lost along with
  // the archived flag.
  EXPECT_EQ(relation(m_aliceId, roomId).properties(), UserToRoomRelationProperties());

  // Nobody to share it with: no room, and no error either.
  LogCapture log;
  // A caller has to look at the room id as well as the error: for an unknown partner the error is
  // unset and the id is 0.
  const auto unknown =
      respond<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(4, 999), m_aliceId);
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(unknown->error().isError());
  EXPECT_EQ(unknown->createdRoomId(), 0);
}

// Bob asks for a room he is not in, an id that does not exist, and his own room. The first two are
// dropped silently and do not fail the request.
TEST_F(RoomRequestHandlersTest, RoomsByIdsLeaveOutRoomsOfOthers) {
  const qint64 adminsRoom =
      createRoom(RoomType::Public, QStringLiteral("Admins"), {member(m_adminId)});
  const auto response = respond<RoomsByRoomIdsResponse>(
      RoomsByRoomIdsRequest(1, {adminsRoom, 999, m_roomId}), m_bobId);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->rooms().roomIds(), QList<qint64>({m_roomId}));
  // The relations cover every member of the returned room, not only the user who asked.
  EXPECT_EQ(response->userToRoomRelations().userIds().list(), QList<qint64>({m_aliceId, m_bobId}));
  EXPECT_EQ(response->userToRoomRelations().roomIds().list(), QList<qint64>({m_roomId}));
}

// The password hash is left out of every returned user, whatever the permissions. Personal details
// of others depend on a global permission, while one's own remain visible without it.
TEST_F(RoomRequestHandlersTest, UsersByIdsCarryNoHashAndHideOthersDetailsWithoutPermission) {
  UserProperties details;
  details.m_firstName = QStringLiteral("Carol");
  details.m_phoneNumbers = {QStringLiteral("555")};
  const qint64 carol = createUser(QStringLiteral("carol"), QStringLiteral("pw"), false, details);
  // Bob gets the same details as Carol, so one expectation fits both users in the loop. His
  // present hash is passed on because the whole user record is replaced, and a real hash is needed
  // for its absence in the answer to mean anything.
  m_engine->userEngine()->updateUser(User(m_bobId, "bob", user(m_bobId).passwordHash(),
                                          UserStatus::Active, false, details, 1000, 1000));
  const UsersByUserIdsRequest request(1, {carol, m_bobId});

  const auto granted = respond<UsersByUserIdsResponse>(request, m_bobId);
  ASSERT_TRUE(granted);
  ASSERT_EQ(granted->users().size(), 2);
  for (const User &u : granted->users()) {
    EXPECT_TRUE(u.passwordHash().isEmpty());
    EXPECT_EQ(u.properties().m_firstName, "Carol");
  }

  // Read, change one entry and write back, so that the other basic permissions stay as they were.
  GlobalPermissions basic = m_engine->serverPropertyEngine()->basicGlobalPermissions();
  basic.m_canSeeOtherUsersPropertiesPersonalDetails = PermissionState::Denied;
  m_engine->serverPropertyEngine()->setBasicGlobalPermissions(basic);
  const auto denied = respond<UsersByUserIdsResponse>(request, m_bobId);
  ASSERT_TRUE(denied);
  EXPECT_TRUE(denied->users().userByUserId(carol).passwordHash().isEmpty());
  EXPECT_TRUE(denied->users().userByUserId(carol).properties().m_firstName.isEmpty());
  EXPECT_TRUE(denied->users().userByUserId(carol).properties().m_phoneNumbers.isEmpty());
  // Bob asked for himself too, and the denied permission does not hide his own name from him.
  EXPECT_EQ(denied->users().userByUserId(m_bobId).properties().m_firstName, "Carol");
  EXPECT_TRUE(denied->users().userByUserId(m_bobId).passwordHash().isEmpty());
}

// The client sends the modification time of the picture it holds, and the server returns the
// picture only if its own is newer. User and room pictures follow the same rule and use the same
// status numbers.
TEST_F(RoomRequestHandlersTest, PictureRequestsAnswerByModificationTime) {
  {
    // The clock lives only in this block; both pictures are stamped with 4000, the time the cases
    // are measured against.
    FixedUtcClock clock(4000);
    m_engine->userPictureEngine()->createOrUpdateUserPicture(m_aliceId, "alice-png",
                                                             UserPictureProperties());
    m_engine->roomPictureEngine()->createOrUpdateRoomPicture(m_roomId, "room-png",
                                                             RoomPictureProperties());
  }
  struct Case {
    qint64 clientTime;
    int status;
    bool hasPicture;
  };
  // The stored time is 4000. A client at 4000 is current and gets status 1 without a picture; one
  // at 3999 or 0 is behind and gets status 2 with it.
  const Case cases[] = {{4000, 1, false}, {3999, 2, true}, {0, 2, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.clientTime);
    const auto userAnswer =
        respond<UserPictureResponse>(UserPictureRequest(1, m_aliceId, c.clientTime), m_bobId);
    ASSERT_TRUE(userAnswer);
    EXPECT_EQ(userAnswer->status(), c.status);
    EXPECT_EQ(userAnswer->userId(), m_aliceId);
    EXPECT_EQ(userAnswer->userPicture().isNull(), !c.hasPicture);
    const auto roomAnswer =
        respond<RoomPictureResponse>(RoomPictureRequest(1, m_roomId, c.clientTime), m_bobId);
    ASSERT_TRUE(roomAnswer);
    EXPECT_EQ(static_cast<int>(roomAnswer->status()), c.status);
    EXPECT_EQ(roomAnswer->roomId(), m_roomId);
    EXPECT_EQ(roomAnswer->roomPicture().isNull(), !c.hasPicture);
  }
  // Bob has no picture, so the time sent does not matter: the answer is not found, yet it still
  // names the user asked about.
  const auto noUserPicture =
      respond<UserPictureResponse>(UserPictureRequest(1, m_bobId, 4000), m_bobId);
  ASSERT_TRUE(noUserPicture);
  EXPECT_EQ(noUserPicture->status(), UserPictureResponse::StatusNotFound);
  EXPECT_EQ(noUserPicture->userId(), m_bobId);
  EXPECT_TRUE(noUserPicture->userPicture().isNull());

  // Empty picture data means removal, not a picture of zero bytes.
  const auto removed = respond<SetRoomPictureResponse>(
      SetRoomPictureRequest(8, m_roomId, QByteArray(), RoomPictureProperties()), m_aliceId);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->type(), NetworkMessageType::SetRoomPictureResponse);
  // Pins the number behind the enumerator as well, so that renumbering the message types is
  // noticed.
  EXPECT_EQ(removed->type().toInt(), 411);
  EXPECT_FALSE(removed->error().isError());
  // The engine reports -1 as modification time when a room has no picture.
  EXPECT_EQ(m_engine->roomPictureEngine()->roomPictureLastModifiedByRoomId(m_roomId), -1);
  const auto roomWithout =
      respond<RoomPictureResponse>(RoomPictureRequest(1, m_roomId, 4000), m_bobId);
  ASSERT_TRUE(roomWithout);
  EXPECT_EQ(roomWithout->status(), RoomPictureResponse::Status::StatusNotFound);
}

// Deleting a room also takes the relations of its members with it, and the log entry names the
// user who asked by user name, not by id.
TEST_F(RoomRequestHandlersTest, DeleteRemovesTheRoomAndLogsWhoDidIt) {
  LogCapture log;
  const auto response = respond<DeleteRoomResponse>(DeleteRoomRequest(1, m_roomId), m_aliceId);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->error().isError());
  EXPECT_TRUE(room(m_roomId).isNull());
  EXPECT_TRUE(relation(m_bobId, m_roomId).isNull());
  EXPECT_TRUE(log.contains(
      QtDebugMsg, QStringLiteral("Room Deleted, room ID: '%1', user 'alice'").arg(m_roomId)));
}

// The request replaces the room's specific permissions and must leave its remaining settings
// alone.
TEST_F(RoomRequestHandlersTest, SpecificPermissionsReplaceTheRoomLayerOnly) {
  // Taken before the request; with the one change applied to it afterwards, it forms the expected
  // value for the whole set of properties.
  RoomProperties settings = room(m_roomId).properties();
  RoomPermissions permissions;
  permissions.m_canSendTextMessagesInMainThread = PermissionState::Denied;
  const auto response = respond<SetSpecificRoomPermissionsResponse>(
      SetSpecificRoomPermissionsRequest(1, m_roomId, permissions), m_aliceId);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->error().isError());
  settings.setSpecificRoomPermissions(permissions);
  EXPECT_EQ(room(m_roomId).properties(), settings);
}

// The answer comes before the deletion has happened, so a success means that clearing was
// accepted, not that it is finished.
TEST_F(RoomRequestHandlersTest, ChatHistoryIsClearedAfterTheAnswer) {
  // With a range from 0 to 10000, the message at 5000 falls inside and the one at 20000 outside.
  addTextMessage(1, m_aliceId, m_roomId, QStringLiteral("old"), 5000);
  addTextMessage(2, m_aliceId, m_roomId, QStringLiteral("new"), 20000);
  TextMessageEngine *messages = m_engine->textMessageEngine();
  const auto response = respond<ClearChatHistoryResponse>(
      ClearChatHistoryRequest(1, m_roomId, -1, TimeRange(0, 10000)), m_aliceId);
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->error().isError());
  // Still present right after the answer, which shows that the request did not wait for the
  // deletion.
  EXPECT_FALSE(messages->textMessageByTextMessageId(1).isNull());
  EXPECT_TRUE(
      test_support::waitUntil([&] { return messages->textMessageByTextMessageId(1).isNull(); }));
  // Checked only after the first message is gone; earlier, its presence would prove nothing about
  // the range.
  EXPECT_FALSE(messages->textMessageByTextMessageId(2).isNull());
}

TEST_F(RoomRequestHandlersTest, ChartIsEmptyWhenTheClientsCopyIsCurrent) {
  // Built for Bob, since the request carries no user and is answered for whoever sends it.
  const UsersToRoomsChart chart = UsersToRoomsChartBuilder(m_bobId, engine()).build();
  const auto stale =
      respond<UsersToRoomsChartResponse>(UsersToRoomsChartRequest(5, "old"), m_bobId);
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->requestId(), 5);
  EXPECT_EQ(stale->chart(), chart);
  // Sending back the checksum of the chart just received yields a default-constructed chart, which
  // tells the client to keep its copy.
  const auto current =
      respond<UsersToRoomsChartResponse>(UsersToRoomsChartRequest(6, chart.checksum()), m_bobId);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->chart(), UsersToRoomsChart());
}

}  // namespace
