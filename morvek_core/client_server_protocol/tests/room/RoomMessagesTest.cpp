#include <gmock/gmock.h>

#include "LogCapture.h"
#include "MessageReadChecks.h"
#include "core/NetworkMessage.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/RoomSerializer.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/ClonePublicRoomResponse.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"

namespace {

using namespace client_server_protocol;
using namespace message_read_checks;
using client_server_protocol_impl::NetworkMessageUtil;
using client_server_protocol_impl::RoomSerializer;
using test_support::LogCapture;

const ResponseError kRefused(QStringLiteral("Room name is taken"));
const QByteArray kNoError;

Room publicRoom(qint64 roomId) {
  RoomProperties properties;
  properties.setAutoAddNewUsersToThisRoom(true);
  return Room(roomId, RoomType::Public, QStringLiteral("Room %1").arg(roomId), properties, 100,
              200 + roomId);
}

UserToRoomRelation member(qint64 userId, qint64 roomId) {
  UserToRoomRelationProperties properties;
  properties.setIsPinned(userId % 2 == 0);
  return UserToRoomRelation(userId, roomId, properties);
}

QByteArray roomSetBytes(const QList<Room> &rooms) {
  ArgList args;
  for (const Room &room : rooms) {
    args.addByteArray(RoomSerializer::toByteArray(room));
  }
  return args.toByteArray();
}

TEST(RoomMessagesTest, WrittenMessagesReadBackEqual) {
  const RoomSet rooms({publicRoom(8), publicRoom(3)});
  const UserToRoomRelationSet relations({member(2, 8), member(1, 3), member(2, 3)});
  expectCanonical(RoomsByRoomIdsRequest(5, {8, 3, 8}));
  expectCanonical(RoomsByRoomIdsRequest(5, {}));
  expectCanonical(RoomsByRoomIdsResponse(6, rooms, relations));
  expectCanonical(RoomsByRoomIdsResponse(6, RoomSet(), UserToRoomRelationSet()));
  expectCanonical(CreatePublicRoomRequest(1, QStringLiteral("Team")));
  expectCanonical(CreatePrivateRoomRequest(2, 44));
  expectCanonical(ClonePublicRoomRequest(3, 12, QStringLiteral("Team copy")));
  expectCanonical(CreatePublicRoomResponse(1, 77));
  expectCanonical(CreatePublicRoomResponse(1, kRefused));
  expectCanonical(CreatePrivateRoomResponse(2, 78));
  expectCanonical(CreatePrivateRoomResponse(2, kRefused));
  expectCanonical(ClonePublicRoomResponse(3, 79));
  expectCanonical(ClonePublicRoomResponse(3, kRefused));
}

TEST(RoomMessagesTest, ReaderNormalisesItsInput) {
  expectReadsAs(argsOf(qint32(1), QStringLiteral("Team"), true),
                CreatePublicRoomRequest(1, QStringLiteral("Team")));
  expectReadsAs(argsOf(qint32(4), qint64(9), QStringLiteral("Copy"), qint8(0)),
                ClonePublicRoomRequest(4, 9, QStringLiteral("Copy")));
  // Only the private room's id may be missing, and it may have another type: both read as -1.
  expectReadsAs(argsOf(qint32(9), kNoError), CreatePrivateRoomResponse(9, qint64(-1)));
  expectReadsAs(argsOf(qint32(9), kNoError, qint32(4)), CreatePrivateRoomResponse(9, qint64(-1)));
  expectReadsAs(argsOf(qint32(9), kRefused.toByteArray(), qint64(-1), QStringLiteral("x")),
                CreatePrivateRoomResponse(9, kRefused));
  // Rooms and relations sent out of order and twice come once each, in their set order.
  const QList<UserToRoomRelation> unsortedRelations = {member(2, 8), member(1, 3), member(2, 8)};
  expectReadsAs(argsOf(qint32(6), roomSetBytes({publicRoom(8), publicRoom(3), publicRoom(8)}),
                       NetworkMessageUtil::toByteArray(unsortedRelations)),
                RoomsByRoomIdsResponse(6, RoomSet({publicRoom(3), publicRoom(8)}),
                                       UserToRoomRelationSet({member(1, 3), member(2, 8)})));
}

TEST(RoomMessagesTest, MismatchedBodiesAreRefused) {
  expectRefused<RoomsByRoomIdsRequest>(argsOf(qint32(5), qint64(7)));
  expectRefused<RoomsByRoomIdsRequest>(argsOf(qint64(5), QList<qint64>{1}));
  expectRefused<CreatePublicRoomRequest>(argsOf(qint64(1), QStringLiteral("Team")));
  expectRefused<CreatePublicRoomRequest>(argsOf(qint32(1)));
  expectRefused<CreatePrivateRoomRequest>(argsOf(qint32(2), qint32(44)));
  expectRefused<CreatePrivateRoomRequest>(argsOf(qint64(2), qint64(44)));
  expectRefused<ClonePublicRoomRequest>(argsOf(qint32(3), qint64(12)));
  expectRefused<ClonePublicRoomRequest>(argsOf(qint64(3), qint64(12), QStringLiteral("Copy")));
  // The public and cloned room ids are required, unlike the private one.
  expectRefused<CreatePublicRoomResponse>(argsOf(qint32(9), kNoError));
  expectRefused<ClonePublicRoomResponse>(argsOf(qint32(9), kNoError));
  expectRefused<CreatePublicRoomResponse>(argsOf(qint32(9), kNoError, qint32(4)));
  expectRefused<CreatePrivateRoomResponse>(argsOf(qint32(9)));
  expectRefused<CreatePrivateRoomResponse>(argsOf(qint64(9), kNoError, qint64(4)));
  expectRefused<ClonePublicRoomResponse>(argsOf(qint64(9), kNoError, qint64(4)));

  // Either nested form failing to decode refuses the whole response, after the decoder's line.
  const QByteArray relations = NetworkMessageUtil::toByteArray(QList{member(1, 3)});
  const QByteArray rooms = roomSetBytes({publicRoom(3)});
  expectRefused<RoomsByRoomIdsResponse>(
      argsOf(qint32(6), QByteArray("\x01"), relations),
      {QStringLiteral("\"Cannot create ArgList from QByteArray\"")});
  expectRefused<RoomsByRoomIdsResponse>(argsOf(qint32(6), rooms, argsOf(qint64(1)).toByteArray()),
                                        {QStringLiteral("Wrong args: \"ArgList[Int64:1]\"")});
  expectRefused<RoomsByRoomIdsResponse>(argsOf(qint32(6), rooms));
}

TEST(RoomMessagesTest, RefusedCreationsAreAnsweredWithTheirOwnResponse) {
  LogCapture capture;
  const auto publicRoom =
      NetworkMessage::createErrorResponse(CreatePublicRoomRequest(17, "Team"), kRefused);
  const auto *publicResponse = dynamic_cast<const CreatePublicRoomResponse *>(publicRoom.get());
  ASSERT_NE(publicResponse, nullptr);
  EXPECT_EQ(*publicResponse, CreatePublicRoomResponse(17, kRefused));
  EXPECT_EQ(publicResponse->createdRoomId(), -1);

  const auto privateRoom =
      NetworkMessage::createErrorResponse(CreatePrivateRoomRequest(18, 44), kRefused);
  const auto *privateResponse = dynamic_cast<const CreatePrivateRoomResponse *>(privateRoom.get());
  ASSERT_NE(privateResponse, nullptr);
  EXPECT_EQ(privateResponse->type().toInt(), 187);
  EXPECT_EQ(privateResponse->requestId(), 18);
  EXPECT_EQ(privateResponse->error(), kRefused);
  EXPECT_EQ(privateResponse->createdRoomId(), -1);

  // The clone and the look-up are refused without an answer of their own.
  EXPECT_TRUE(NetworkMessage::createErrorResponse(ClonePublicRoomRequest(19, 12, "Copy"), kRefused)
                  .isNull());
  EXPECT_TRUE(
      NetworkMessage::createErrorResponse(RoomsByRoomIdsRequest(20, {1}), kRefused).isNull());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(RoomMessagesTest, TextForms) {
  EXPECT_EQ(RoomsByRoomIdsRequest(5, {}).toString(),
            QStringLiteral("RoomsByRoomIdsRequest[requestId()=5, m_roomIds={}]"));
  EXPECT_EQ(RoomsByRoomIdsRequest(5, {3, 8}).toString(),
            QStringLiteral("RoomsByRoomIdsRequest[requestId()=5, m_roomIds={3,8}]"));
  EXPECT_EQ(CreatePublicRoomRequest().toString(), QStringLiteral("CreatePublicRoomRequest[Null]"));
  EXPECT_EQ(CreatePublicRoomRequest(1, "Team").toString(),
            QStringLiteral("CreatePublicRoomRequest[m_roomName=Team]"));
  EXPECT_EQ(CreatePrivateRoomRequest(2, 44).toString(),
            QStringLiteral("CreatePrivateRoomRequest[m_userId=44]"));
  EXPECT_EQ(ClonePublicRoomRequest(3, 12, "Copy").toString(),
            QStringLiteral("ClonePublicRoomRequest[m_roomIdToBeCloned=12, m_clonedRoomName=Copy]"));
  EXPECT_EQ(ClonePublicRoomResponse(3, kRefused).toString(),
            QStringLiteral("ClonePublicRoomResponse[m_requestId=3, m_error=ResponseError["
                           "m_errorCode=1, m_errorText=Room name is taken], m_createdRoomId=-1]"));
  EXPECT_EQ(CreatePrivateRoomResponse().toString(),
            QStringLiteral("CreatePrivateRoomResponse[Null, m_createdRoomId=-1]"));
  const RoomSet rooms({publicRoom(3)});
  const UserToRoomRelationSet relations({member(1, 3)});
  EXPECT_EQ(RoomsByRoomIdsResponse(6, rooms, relations).toString(),
            QStringLiteral("RoomsByRoomIdsResponse[m_requestId=6, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_rooms=%1, m_userToRoomRelations=%2]")
                .arg(rooms.toString(), relations.toString()));
}

}  // namespace
