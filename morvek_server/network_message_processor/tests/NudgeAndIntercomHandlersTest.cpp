/*
 * Runs the handlers for nudges, intercom summaries and VoIP device tokens against a test server,
 * and checks their responses, the state they leave in the user sessions and what reaches other
 * clients. The fixture lays out users and rooms; each test then logs clients in, gives a request
 * and a client to run, and reads the answer from the handler run it returns. A nudge is observed
 * on two channels: events on the connections and entries in m_pushes. The last test also builds
 * handlers directly, because it needs a session id that no login produced.
 */
#include <gmock/gmock.h>

#include "MediaHandlersTestSupport.h"
#include "RoomPermissions.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationDao.h"
#include "impl/SendNudgeRequestHandler.h"
#include "impl/SetUserIntercomSummaryRequestHandler.h"
#include "impl/SetVoIPDeviceTokenRequestHandler.h"
#include "impl/UserIntercomSummariesRequestHandler.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeResponse.h"
#include "user_intercom/SetUserIntercomSummaryResponse.h"
#include "user_intercom/UserIntercomSummariesResponse.h"
#include "voip/SetVoIPDeviceTokenResponse.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::MediaHandlersFixture;
using Push = morvek_server_core_test::RecordingPushNotificationSender::Push;

namespace {

using Ids = QList<qint64>;

// Room 10 holds users 1, 2 and 3; user 4 is in room 11 only.
class NudgeAndIntercomHandlersTest : public MediaHandlersFixture {
 protected:
  void SetUp() override {
    MediaHandlersFixture::SetUp();
    for (const qint64 userId : {1, 2, 3, 4}) {
      addUser(userId);
    }
    addRoom(10);
    addRoom(11);
    addMember(1, 10);
    addMember(2, 10);
    addMember(3, 10);
    addMember(4, 11);
  }
};

// User 2 has a live connection and a push-only session, so a single nudge has to show up once on
// each channel. The request also names user 4, who is outside room 10: that id is dropped and the
// response still carries no error.
TEST_F(NudgeAndIntercomHandlersTest, NudgesReachMembersOnTheirConnectionsAndByPush) {
  const Client nudger = logIn(1);
  const Client desktop = logIn(2);
  // Push-only sessions exist for users 2, 3 and 4, so a missing push for 3 or 4 comes from the
  // choice of recipients and not from the lack of a device.
  UserSession *android = pushOnlySession(2, ClientType::Android, QStringLiteral("android"));
  const Client unnudged = logIn(3);
  UserSession *unnudgedPhone = pushOnlySession(3, ClientType::Android, QStringLiteral("phone"));
  const Client nonMember = logIn(4);
  UserSession *nonMemberPhone = pushOnlySession(4, ClientType::Android, QStringLiteral("other"));
  // These two sessions matter only by being registered with the server; nothing reads the
  // pointers.
  Q_UNUSED(unnudgedPhone)
  Q_UNUSED(nonMemberPhone)

  const auto nudge = run<SendNudgeRequestHandler>(
      SendNudgeRequest(6, 10, FlatSet<qint64>(Ids{4, 2})), nudger);
  EXPECT_EQ(*nudge->response<SendNudgeResponse>(), SendNudgeResponse(6, ResponseError()));
  EXPECT_EQ(sentOf<NudgeEvent>(desktop.connection), QList<NudgeEvent>({NudgeEvent(10, 1)}));
  // The nudger gets no echo, user 3 is in the room but was not named, and user 4 was named but is
  // not in the room.
  for (TcpConnection *connection :
       {nudger.connection, unnudged.connection, nonMember.connection}) {
    EXPECT_TRUE(sentOf<NudgeEvent>(connection).isEmpty());
  }
  // Only user 2's session with a device token; the non-member gets neither event nor push.
  EXPECT_EQ(m_pushes->pushes(),
            QList<Push>({{QStringLiteral("nudge"), TextMessage(), 10, 1, android->pushNotificationTarget()}}));

  // A desktop session with a device token gets the push as well as the event.
  desktop.session->setClientDeviceToken(QStringLiteral("desktop"));
  run<SendNudgeRequestHandler>(SendNudgeRequest(7, 10, FlatSet<qint64>(Ids{2})), nudger);
  // The recorder keeps earlier entries: one push from the first nudge plus two from this one,
  // android and desktop, make 3.
  EXPECT_EQ(m_pushes->pushes().size(), 3);
}

TEST_F(NudgeAndIntercomHandlersTest, IntercomChoicesAreNarrowedStoredAndListedMerged) {
  // User 1 may not talk in room 12.
  addRoom(12);
  RoomPermissions mute;
  mute.m_canIntercomTalk = PermissionState::Denied;
  UserToRoomRelationProperties properties;
  properties.setPersonalRoomPermissions(mute);
  // The relation is stored through the DAO because it has to carry the personal permissions, for
  // which addMember has no argument here.
  storage()->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
      UserToRoomRelation(1, 12, properties));
  const Client first = logIn(1);
  const Client second = logIn(1);
  const Client other = logIn(2);

  // Room 12 is asked for in the second and third sets. The denied talk permission removes it from
  // the second, so {10, 12} is stored as {10}, while the third keeps {12}. The narrowing is
  // silent: the response reports no error.
  const auto set = run<SetUserIntercomSummaryRequestHandler>(
      SetUserIntercomSummaryRequest(8, FlatSet<qint64>(Ids{10}), FlatSet<qint64>(Ids{10, 12}),
                                    FlatSet<qint64>(Ids{12}), FlatSet<qint64>(Ids{10})),
      first);
  EXPECT_EQ(*set->response<SetUserIntercomSummaryResponse>(),
            SetUserIntercomSummaryResponse(8, ResponseError()));
  EXPECT_EQ(first.session->userIntercomSummary(),
            UserIntercomSummary(1, FlatSet<qint64>(Ids{10}), FlatSet<qint64>(Ids{10}),
                                FlatSet<qint64>(Ids{12}), FlatSet<qint64>(Ids{10})));
  // The same user's second session stores a choice of its own, which gives the listing two
  // summaries to merge.
  run<SetUserIntercomSummaryRequestHandler>(
      SetUserIntercomSummaryRequest(9, {}, {}, FlatSet<qint64>(Ids{10}), {}), second);

  // The requester's own merged summary is listed among the others.
  const auto list =
      run<UserIntercomSummariesRequestHandler>(UserIntercomSummariesRequest(11), other);
  ASSERT_NE(list->response<UserIntercomSummariesResponse>(), nullptr);
  // Merging is a union per set: {12} from the first session and {10} from the second give {10,
  // 12}. Users 2 and 3 are listed with empty sets although they chose nothing, and user 4, who
  // shares no room with the requester, is left out.
  EXPECT_EQ(list->response<UserIntercomSummariesResponse>()->userIntercomSummaries(),
            QList<UserIntercomSummary>(
                {UserIntercomSummary(1, FlatSet<qint64>(Ids{10}), FlatSet<qint64>(Ids{10}),
                                     FlatSet<qint64>(Ids{10, 12}), FlatSet<qint64>(Ids{10})),
                 UserIntercomSummary(2, {}, {}, {}, {}), UserIntercomSummary(3, {}, {}, {}, {})}));
}

// The token is set before it is cleared, so the second pass has a stored value to remove.
TEST_F(NudgeAndIntercomHandlersTest, VoIpTokenIsStoredAndClearedAndEveryRequestIsAnswered) {
  const Client phone = logIn(1, ClientType::iOS);
  for (const QString &token : {QStringLiteral("voip"), QString()}) {
    const auto set = run<SetVoIPDeviceTokenRequestHandler>(SetVoIPDeviceTokenRequest(3, token),
                                                           phone);
    EXPECT_EQ(*set->response<SetVoIPDeviceTokenResponse>(),
              SetVoIPDeviceTokenResponse(3, ResponseError()));
    EXPECT_EQ(phone.session->voIpDeviceToken(), token);
  }
  // Without a session the setters still answer.
  network_message_processor_test::HandlerRun voip(
      network_message_processor_test::createHandler<SetVoIPDeviceTokenRequestHandler>(
          SetVoIPDeviceTokenRequest(4, QStringLiteral("x")), server(), 1, phone.connection->id(),
          QByteArray("ended")));
  EXPECT_EQ(*voip.response<SetVoIPDeviceTokenResponse>(),
            SetVoIPDeviceTokenResponse(4, ResponseError()));
  // The intercom setter is held to the same rule: an unknown session id still yields an answer
  // without error.
  network_message_processor_test::HandlerRun summary(
      network_message_processor_test::createHandler<SetUserIntercomSummaryRequestHandler>(
          SetUserIntercomSummaryRequest(5, FlatSet<qint64>(Ids{10}), {}, {}, {}), server(), 1,
          phone.connection->id(), QByteArray("ended")));
  EXPECT_EQ(*summary.response<SetUserIntercomSummaryResponse>(),
            SetUserIntercomSummaryResponse(5, ResponseError()));
}

}  // namespace
