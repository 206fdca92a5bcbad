/*
 * Runs the handlers that change a user's room memberships and those that list or end user
 * sessions, then checks the response together with the state left in the engine or the session
 * pool. Most tests build a handler with createHandler and give it to HandlerRun, which holds the
 * responses it produced; a handler started this way does not pass the permission gate. One test
 * also sends its requests through NetworkMessageProcessor, where the gate can refuse them first.
 * The fixture supplies users and a room but no membership, so each test stores the memberships it
 * starts from.
 */
#include <gmock/gmock.h>

#include <QPointer>
#include <functional>

#include "LogCapture.h"
#include "NetworkMessageProcessor.h"
#include "PermissionState.h"
#include "RequestHandlerTestSupport.h"
#include "TcpConnectionLookUps.h"
#include "UserToRoomRelationEngine.h"
#include "impl/AddUserToPublicRoomRequestHandler.h"
#include "impl/AddUserToPublicRoomsRequestHandler.h"
#include "impl/DeleteUserSessionRequestHandler.h"
#include "impl/RemoveUserFromPublicRoomRequestHandler.h"
#include "impl/SetPersonalRoomPermissionsRequestHandler.h"
#include "impl/SetPublicRoomModeratorRequestHandler.h"
#include "impl/SetRoomArchivedRequestHandler.h"
#include "impl/SetRoomNotificationsMutedRequestHandler.h"
#include "impl/SetRoomPinnedRequestHandler.h"
#include "impl/UserSessionInfosRequestHandler.h"
#include "user_session/DeleteUserSessionResponse.h"
#include "user_session/UserSessionInfosResponse.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"

using namespace client_server_protocol;
using namespace network_message_processor_impl;
using network_message_processor_test::createHandler;
using network_message_processor_test::HandlerRun;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;

namespace {

constexpr qint64 kAdmin = 1;
constexpr qint64 kUser = 2;
constexpr qint64 kOther = 3;
// The not-found text expected below spells this id out as roomId=10, so the two have to change
// together.
constexpr qint64 kRoom = 10;

class MembershipRequestHandlersTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    // The flag makes this user the administrator, which the session test depends on when he ends
    // another user's session.
    addUser(kAdmin, true);
    addUser(kUser);
    addUser(kOther);
    addRoom(kRoom);
  }

  UserToRoomRelationEngine *relations() const { return engine()->userToRoomRelationEngine(); }

  // Does not tell a missing membership apart; where absence matters the tests ask isNull() on the
  // relation itself.
  UserToRoomRelationProperties propertiesOf(qint64 userId, qint64 roomId = kRoom) const {
    return relations()->userToRoomRelationByUserIdAndRoomId(userId, roomId).properties();
  }

  // Goes to the storage directly instead of through a handler, and replaces a row that is already
  // there, so a case can set its start state whatever ran before it.
  void storeMembership(qint64 userId, const UserToRoomRelationProperties &properties) {
    m_storage->userToRoomRelationDao()->insertOrReplaceUserToRoomRelation(
        UserToRoomRelation(userId, kRoom, properties));
  }

  // The error of the only response; "<no response>" without one.
  static QString errorOf(const HandlerRun &run) {
    // Two responses give the marker as well, so comparing with an empty string proves both that
    // there was exactly one answer and that it carried no error.
    return run.responses().size() == 1 ? run.responses().first()->error().errorText()
                                       : QStringLiteral("<no response>");
  }
};

// The other properties keep their defaults. As the tests compare whole property objects, a handler
// that touched an unrelated property would fail too.
UserToRoomRelationProperties withFlags(bool isArchived, bool isPinned) {
  UserToRoomRelationProperties properties;
  properties.setIsArchived(isArchived);
  properties.setIsPinned(isPinned);
  return properties;
}

// Each case runs its handler three times: once with no membership, once to turn before into after,
// and once more on a membership that already equals after. That is why create is a function: every
// run gets a handler of its own.
TEST_F(MembershipRequestHandlersTest, FlagsRewriteTheMembershipOfTheirUser) {
  RoomPermissions permissions;
  // One value set away from the default is enough to make the expected properties differ from
  // those of a fresh membership.
  permissions.m_canRecordMeetings = PermissionState::Denied;
  UserToRoomRelationProperties personal;
  personal.setPersonalRoomPermissions(permissions);
  UserToRoomRelationProperties moderator;
  moderator.setIsModerator(true);
  UserToRoomRelationProperties muted;
  muted.setIsNotificationsMuted(true);
  const struct {
    const char *name;
    UserToRoomRelationProperties before;
    // The handler, run by kUser; its subject is kUser or kOther.
    std::function<RequestHandler *(MorvekServer *)> create;
    // Whose membership is removed, stored and read back. For the last two cases it is the user
    // named in the request, not the one who sends it.
    qint64 subject;
    UserToRoomRelationProperties after;
  } cases[] = {
      {"pinning an archived room unarchives it", withFlags(true, false),
       [](MorvekServer *server) {
         return createHandler<SetRoomPinnedRequestHandler>(SetRoomPinnedRequest(1, kRoom, true),
                                                           server, kUser);
       },
       kUser, withFlags(false, true)},
      {"archiving a pinned room unpins it", withFlags(false, true),
       [](MorvekServer *server) {
         return createHandler<SetRoomArchivedRequestHandler>(
             SetRoomArchivedRequest(1, kRoom, true), server, kUser);
       },
       kUser, withFlags(true, false)},
      {"unarchiving a pinned room unpins it too", withFlags(true, true),
       [](MorvekServer *server) {
         // The pin is cleared whichever value is asked for: archived and pinned both start as
         // true, the request says false, and both end as false.
         return createHandler<SetRoomArchivedRequestHandler>(
             SetRoomArchivedRequest(1, kRoom, false), server, kUser);
       },
       kUser, withFlags(false, false)},
      {"muting", UserToRoomRelationProperties(),
       [](MorvekServer *server) {
         return createHandler<SetRoomNotificationsMutedRequestHandler>(
             SetRoomNotificationsMutedRequest(1, kRoom, true), server, kUser);
       },
       kUser, muted},
      {"moderator of the target", UserToRoomRelationProperties(),
       [](MorvekServer *server) {
         return createHandler<SetPublicRoomModeratorRequestHandler>(
             SetPublicRoomModeratorRequest(1, kRoom, kOther, true), server, kUser);
       },
       kOther, moderator},
      {"personal permissions of the named user", UserToRoomRelationProperties(),
       [permissions](MorvekServer *server) {
         // This request takes the user before the room, while the moderator request above takes
         // the room first. Both are qint64, so swapped arguments would still compile.
         return createHandler<SetPersonalRoomPermissionsRequestHandler>(
             SetPersonalRoomPermissionsRequest(1, kOther, kRoom, permissions), server, kUser);
       },
       kOther, personal},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Without a membership: the not-found text naming the subject, nothing stored.
    relations()->deleteUserToRoomRelationByUserIdAndRoomId(c.subject, kRoom);
    HandlerRun missing(c.create(server()));
    EXPECT_EQ(errorOf(missing), QStringLiteral("UserToRoomRelation not found by userId=%1 and "
                                               "roomId=10.")
                                    .arg(c.subject));
    EXPECT_TRUE(relations()->userToRoomRelationByUserIdAndRoomId(c.subject, kRoom).isNull());

    // Written also when it changes nothing, so the engine announces each write.
    storeMembership(c.subject, c.before);
    int updates = 0;
    // Connected after the start state is stored, so the count covers the handler's writes alone.
    const QMetaObject::Connection watch =
        QObject::connect(engine(), &Engine::engineEvent, [&] { ++updates; });
    // The second pass finds the membership already equal to after, yet the count must still go
    // from 1 to 2.
    for (int write = 1; write <= 2; ++write) {
      HandlerRun run(c.create(server()));
      EXPECT_EQ(errorOf(run), QString());
      EXPECT_EQ(propertiesOf(c.subject), c.after);
      EXPECT_EQ(updates, write);
    }
    // The lambda refers to this iteration's counter, so the connection has to go before the
    // counter leaves scope and the next case makes the engine emit again.
    QObject::disconnect(watch);
  }
}

TEST_F(MembershipRequestHandlersTest, AddingToRoomsAnswersTheRoomsTheUserIsInAfterwards) {
  addRoom(3);
  addRoom(5);
  auto *processor = new NetworkMessageProcessor(server(), nullptr);
  UserSession *session = createUserSession(kAdmin);
  TcpConnection *connection = openConnection(session->userSessionId());
  // Room 5 is given twice and out of order; the answer and the stored memberships name 3 and 5
  // once each.
  processor->onNetworkMessage(AddUserToPublicRoomsRequest(7, kUser,
                                                          FlatSet<qint64>(QList<qint64>{5, 3, 5})),
                              connection);
  const auto *added = onlySentTo<AddUserToPublicRoomsResponse>(connection);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(*added, AddUserToPublicRoomsResponse(7, ResponseError(), {3, 5}));
  EXPECT_EQ(relations()->roomIdsByUserId(kUser).list(), (QList<qint64>{3, 5}));
  EXPECT_EQ(relations()->userIdsByRoomId(5).list(), QList<qint64>{kUser});

  // Through the gate a second request is refused before the handler runs.
  clearSent();
  // The user is in both rooms by now. The sent messages were cleared first, so that the refusal is
  // the only one onlySentTo can find.
  processor->onNetworkMessage(AddUserToPublicRoomsRequest(8, kUser,
                                                          FlatSet<qint64>(QList<qint64>{3, 5})),
                              connection);
  const auto *refused = onlySentTo<AddUserToPublicRoomsResponse>(connection);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->error().errorText(), "Permission denied: User is already in Room.");
  // A refusal carries no rooms, although the user is in both of those asked for.
  EXPECT_TRUE(refused->userAddedToRoomIds().isEmpty());
  delete processor;

  // Run directly, a room he is already in counts and one that does not exist is left out.
  LogCapture log;
  // Of the three rooms, 99 does not exist, 5 is already joined and 10 is new, so the answer is 5
  // and 10. Room 3 is missing from it because it was not asked for, though the user is still a
  // member there. The log capture has to exist before this run to see the lines for 5 and 99.
  HandlerRun direct(createHandler<AddUserToPublicRoomsRequestHandler>(
      AddUserToPublicRoomsRequest(9, kUser, FlatSet<qint64>(QList<qint64>{99, 5, kRoom})),
      server(), kAdmin));
  ASSERT_NE(direct.response<AddUserToPublicRoomsResponse>(), nullptr);
  EXPECT_EQ(*direct.response<AddUserToPublicRoomsResponse>(),
            AddUserToPublicRoomsResponse(9, ResponseError(), {5, kRoom}));
  EXPECT_EQ(relations()->roomIdsByUserId(kUser).list(), (QList<qint64>{3, 5, kRoom}));
  // The engine's lines, as it writes them.
  EXPECT_EQ(log.texts(QtCriticalMsg), (QStringList{"UserToRoomRelation already exists",
                                                   "\"Room not found by roomId=99.\""}));
}

TEST_F(MembershipRequestHandlersTest, AddingAndRemovingOneMembership) {
  UserToRoomRelationProperties moderator;
  // Marks the stored membership, so that adding the same user again would show if it replaced the
  // row with default properties.
  moderator.setIsModerator(true);
  storeMembership(kOther, moderator);
  const struct {
    const char *name;
    qint64 userId;
    // The log is the one place where the two cases differ, since both get the same response
    // without an error.
    QStringList critical;
  } adds[] = {
      {"new member", kUser, {}},
      // Answered alike; the membership stays as it was.
      {"already a member", kOther, {"UserToRoomRelation already exists"}},
  };
  for (const auto &c : adds) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    HandlerRun run(createHandler<AddUserToPublicRoomRequestHandler>(
        AddUserToPublicRoomRequest(4, c.userId, kRoom), server(), kAdmin));
    ASSERT_NE(run.response<AddUserToPublicRoomResponse>(), nullptr);
    EXPECT_EQ(*run.response<AddUserToPublicRoomResponse>(),
              AddUserToPublicRoomResponse(4, ResponseError()));
    EXPECT_EQ(log.texts(QtCriticalMsg), c.critical);
  }
  EXPECT_EQ(propertiesOf(kUser), UserToRoomRelationProperties());
  EXPECT_EQ(propertiesOf(kOther), moderator);

  // The same removal is run twice in this order: the first ends the membership, the second finds
  // none and reports it.
  const QString expected[] = {QString(), QStringLiteral("User already removed from room")};
  for (const QString &error : expected) {
    SCOPED_TRACE(error.toStdString());
    HandlerRun run(createHandler<RemoveUserFromPublicRoomRequestHandler>(
        RemoveUserFromPublicRoomRequest(5, kUser, kRoom), server(), kAdmin));
    ASSERT_NE(run.response<RemoveUserFromPublicRoomResponse>(), nullptr);
    EXPECT_EQ(errorOf(run), error);
    EXPECT_TRUE(relations()->userToRoomRelationByUserIdAndRoomId(kUser, kRoom).isNull());
  }
  // Removing one user leaves the other member of the room in place.
  EXPECT_FALSE(relations()->userToRoomRelationByUserIdAndRoomId(kOther, kRoom).isNull());
}

TEST_F(MembershipRequestHandlersTest, AUserSeesOnlyHisOwnSessions) {
  UserSession *older = createUserSession(kUser, ClientType::Android);
  UserSession *newer = createUserSession(kUser, ClientType::Web);
  createUserSession(kOther);
  // The request names kOther, but the answer is for kUser, who sent it: the handler goes by the
  // requester and not by the id in the request.
  HandlerRun run(createHandler<UserSessionInfosRequestHandler>(UserSessionInfosRequest(6, kOther),
                                                               server(), kUser));
  ASSERT_NE(run.response<UserSessionInfosResponse>(), nullptr);
  // Both sessions of the requester are listed, the one created later first, and the session of
  // kOther is absent.
  EXPECT_EQ(*run.response<UserSessionInfosResponse>(),
            UserSessionInfosResponse(6, ResponseError(), kUser,
                                     {userSessionInfo(newer), userSessionInfo(older)}));
}

TEST_F(MembershipRequestHandlersTest, OnlyTheOwnerOrAnAdministratorEndsASession) {
  // A QPointer turns null when its object is destroyed, which is how the test sees that the
  // session has ended.
  QPointer<UserSession> target = createUserSession(kOther);
  // Kept for comparing addresses after the session is gone; it must not be dereferenced then.
  UserSession *const targetSession = target.data();
  const QByteArray hash = target->userSessionIdHash();
  QList<UserSession *> ending;
  QObject::connect(userSessionPool(), &UserSessionPool::userSessionIsAboutToBeDestroyed,
                   [&](UserSession *session) { ending.append(session); });
  // The order matters: the first two cases leave the session alive for the third, which ends it.
  // An unknown hash is answered without an error, just like a successful end.
  const struct {
    const char *name;
    qint64 requester;
    QByteArray hash;
    QString error;
    bool ends;
  } cases[] = {
      {"no such session", kUser, QByteArray(16, 'x'), QString(), false},
      {"another user's, by a plain user", kUser, hash, QStringLiteral("Permission denied."),
       false},
      {"another user's, by an administrator", kAdmin, hash, QString(), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun run(createHandler<DeleteUserSessionRequestHandler>(
        DeleteUserSessionRequest(7, c.hash), server(), c.requester));
    ASSERT_NE(run.response<DeleteUserSessionResponse>(), nullptr);
    EXPECT_EQ(errorOf(run), c.error);
    // Ended only once the answer is out.
    EXPECT_FALSE(target.isNull());
    // Carries out the pending deletion. Before this call the session still exists even in the case
    // that ends it.
    processDeferredDeletes();
    EXPECT_EQ(target.isNull(), c.ends);
  }
  // The pool announces the end, which the user's other sessions are told of.
  EXPECT_EQ(ending, QList<UserSession *>{targetSession});

  // Anybody can end his own.
  QPointer<UserSession> own = createUserSession(kUser);
  // The same plain user who was denied above succeeds here, because the session belongs to him.
  HandlerRun run(createHandler<DeleteUserSessionRequestHandler>(
      DeleteUserSessionRequest(8, own->userSessionIdHash()), server(), kUser));
  EXPECT_EQ(errorOf(run), QString());
  processDeferredDeletes();
  EXPECT_TRUE(own.isNull());
}

}  // namespace
