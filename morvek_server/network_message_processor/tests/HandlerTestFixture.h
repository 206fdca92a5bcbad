#pragma once

#include <gmock/gmock.h>

#include <memory>

#include "Engine.h"
#include "RequestHandler.h"
#include "RequestHandlerTestSupport.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "UtcClock.h"
#include "core/Request.h"
#include "core/ResponseError.h"
#include "impl/RequestHandlerFactories.h"

// The shared server fixture with an administrator and two plain users stored through the
// engine, and a way to run one request through the handler the factory makes for it.
class HandlerTest : public network_message_processor_test::ServerTestFixture {
 public:
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_adminId = createUser(QStringLiteral("admin"), QStringLiteral("admin-secret"), true);
    m_aliceId = createUser(QStringLiteral("alice"), QStringLiteral("alice-secret"), false);
    m_bobId = createUser(QStringLiteral("bob"), QStringLiteral("bob-secret"), false);
  }

  qint64 createUser(const QString &userName, const QString &password, bool isAdmin,
                    const UserProperties &properties = UserProperties()) {
    UserEngine *users = m_engine->userEngine();
    const qint64 userId = users->nextUserId();
    users->createUser(User(userId, userName, User::passwordHashFromPassword(password),
                           UserStatus::Active, isAdmin, properties, 1000, 1000));
    return userId;
  }

  User user(qint64 userId) { return m_engine->userEngine()->userByUserId(userId); }
  Room room(qint64 roomId) { return m_engine->roomEngine()->roomByRoomId(roomId); }
  UserToRoomRelation relation(qint64 userId, qint64 roomId) {
    return m_engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(userId,
                                                                                     roomId);
  }

  // A room stored with the given members, created and modified at 1000.
  qint64 createRoom(RoomType type, const QString &name, const QList<UserToRoomRelation> &members,
                    const RoomProperties &properties = RoomProperties()) {
    RoomEngine *rooms = m_engine->roomEngine();
    const qint64 roomId = rooms->nextRoomId();
    QList<UserToRoomRelation> relations;
    for (const UserToRoomRelation &member : members) {
      relations.append(UserToRoomRelation(member.userId(), roomId, member.properties()));
    }
    rooms->createRoom(Room(roomId, type, name, properties, 1000, 1000),
                      UserToRoomRelationSet(relations));
    return roomId;
  }

  static UserToRoomRelation member(qint64 userId,
                                   const UserToRoomRelationProperties &properties = {}) {
    return UserToRoomRelation(userId, 0, properties);
  }

  // The response of the handler the factory makes for the request, as the requester; null when
  // there is no handler or it answered with another class.
  template <typename ResponseClass>
  std::unique_ptr<ResponseClass> respond(const client_server_protocol::Request &request,
                                         qint64 requesterUserId) {
    RequestHandler *handler = network_message_processor_impl::createRequestHandler(
        request, requesterUserId, QByteArray(), server(), QByteArray());
    if (handler == nullptr) {
      ADD_FAILURE() << "no handler for " << request.type().name().toStdString();
      return nullptr;
    }
    std::unique_ptr<client_server_protocol::Response> response;
    // An answer after the wait must not reach this frame: the connection ends with it.
    const QObject receiver;
    QObject::connect(handler, &RequestHandler::responseCreated, &receiver,
                     [&](client_server_protocol::Response *created) { response.reset(created); });
    handler->startAndDeleteLater();
    // Handlers that answer from the thread pool answer on a later turn of the event loop.
    test_support::waitUntil([&] { return response != nullptr; });
    processDeferredDeletes();
    auto *typed = dynamic_cast<ResponseClass *>(response.get());
    EXPECT_NE(typed, nullptr) << "no response of the expected class";
    if (typed == nullptr) {
      return nullptr;
    }
    response.release();
    return std::unique_ptr<ResponseClass>(typed);
  }

  // The error of the response, or "no response" (the failure is recorded) when there is none.
  template <typename ResponseClass>
  client_server_protocol::ResponseError errorOf(const client_server_protocol::Request &request,
                                                qint64 requesterUserId) {
    const auto response = respond<ResponseClass>(request, requesterUserId);
    return response ? response->error()
                    : client_server_protocol::ResponseError(QStringLiteral("no response"));
  }

  qint64 m_adminId = 0;
  qint64 m_aliceId = 0;
  qint64 m_bobId = 0;
};
