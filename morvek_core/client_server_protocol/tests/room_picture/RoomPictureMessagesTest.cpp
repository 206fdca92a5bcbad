#include <gmock/gmock.h>

#include "../room/MessageReadChecks.h"
#include "LogCapture.h"
#include "core/NetworkMessage.h"
#include "impl/PictureSerializers.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/RoomPicturesChecksumResponse.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "room_picture/SetRoomPictureResponse.h"

namespace {

using namespace client_server_protocol;
using namespace message_read_checks;
using client_server_protocol_impl::RoomPictureSerializer;
using test_support::LogCapture;
using Status = RoomPictureResponse::Status;

const QByteArray kImage = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
const QByteArray kNoBytes;
// SHA-1 of the records (room 3, time 1000) and (room 8, time 2000), computed with hashlib.
const QByteArray kChecksum = QByteArray::fromHex("d06e182331ad9ba8245d1c994c2d744b49b1dd8d");

RoomPicture picture(qint64 roomId) {
  return RoomPicture(roomId, kImage, RoomPictureProperties(), 1000, 2000);
}

TEST(RoomPictureMessagesTest, WrittenMessagesReadBackEqual) {
  expectCanonical(RoomPicturesChecksumRequest(1));
  expectCanonical(RoomPicturesChecksumResponse(1, kChecksum));
  expectCanonical(RoomPictureRequest(2, 42, 2000));
  expectCanonical(RoomPictureResponse(2, Status::CreatedOrUpdated, 42, picture(42)));
  expectCanonical(RoomPictureResponse(2, Status::StatusNotFound, 42, RoomPicture()));
  expectCanonical(RoomPictureResponse(2, Status::StatusNotModified, 42, RoomPicture()));
  expectCanonical(RoomPictureChangedEvent(picture(42)));
  // After a removal the event carries a picture that is not null and has no image.
  expectCanonical(
      RoomPictureChangedEvent(RoomPicture(42, QByteArray(), RoomPictureProperties(), 0, 0)));
  expectCanonical(SetRoomPictureRequest(3, 42, kImage, RoomPictureProperties()));
  expectCanonical(SetRoomPictureRequest(3, 42, QByteArray(), RoomPictureProperties()));
  expectCanonical(SetRoomPictureResponse(3, ResponseError()));
  expectCanonical(SetRoomPictureResponse(3, ResponseError(QStringLiteral("Room not found"))));

  const RoomPictureResponse response = RoomPictureResponse::fromArgs(
      RoomPictureResponse(2, Status::CreatedOrUpdated, 42, picture(42)).toArgs());
  EXPECT_EQ(response.roomPicture().imageData(), kImage);
  EXPECT_EQ(response.roomPicture().roomId(), 42);
  EXPECT_EQ(response.roomPicture().createdUtcMillis(), 1000);
  EXPECT_EQ(response.roomPicture().lastModifiedUtcMillis(), 2000);
}

TEST(RoomPictureMessagesTest, PictureStatusFallsBackToNotModified) {
  expectReadsAs(argsOf(qint32(7), qint8(5), qint64(42), kNoBytes),
                RoomPictureResponse(7, Status::StatusNotModified, 42, RoomPicture()),
                {QStringLiteral("Unexpected statusValue: 5")});
  expectReadsAs(argsOf(qint32(7), qint8(-1), qint64(42), kNoBytes),
                RoomPictureResponse(7, Status::StatusNotModified, 42, RoomPicture()),
                {QStringLiteral("Unexpected statusValue: -1")});
  expectReadsAs(argsOf(qint32(7), qint8(0), qint64(42), kNoBytes, true),
                RoomPictureResponse(7, Status::StatusNotFound, 42, RoomPicture()));

  const RoomPictureResponse null;
  EXPECT_EQ(null.status(), Status::StatusNotModified);
  EXPECT_EQ(null.roomId(), -1);
  EXPECT_TRUE(null.roomPicture().isNull());
  expectRefused<RoomPictureResponse>(argsOf(qint32(7), qint32(2), qint64(42), kNoBytes));

  LogCapture capture;
  EXPECT_EQ(RoomPictureResponse::displayName(Status(9)), QStringLiteral("9"));
  EXPECT_EQ(RoomPictureResponse::displayName(Status::CreatedOrUpdated),
            QStringLiteral("CreatedOrUpdated"));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected status: 9")});
}

TEST(RoomPictureMessagesTest, SetRoomPictureNeedsItsPropertiesItem) {
  expectRefused<SetRoomPictureRequest>(argsOf(qint32(3), qint64(42), kImage));
  // The properties' bytes are read and dropped; they are written back empty.
  expectReadsAs(argsOf(qint32(3), qint64(42), kImage, kNoBytes),
                SetRoomPictureRequest(3, 42, kImage, RoomPictureProperties()));
  expectReadsAs(argsOf(qint32(3), qint64(42), kImage, QByteArray("not properties")),
                SetRoomPictureRequest(3, 42, kImage, RoomPictureProperties()));
  expectRefused<SetRoomPictureRequest>(argsOf(qint32(3), qint64(42), kImage, QStringLiteral("p")));
  const SetRoomPictureRequest null;
  EXPECT_EQ(null.roomId(), -1);
  EXPECT_TRUE(null.roomPictureData().isEmpty());
  EXPECT_TRUE(SetRoomPictureRequest::fromArgs(argsOf(qint32(3), qint64(42), kNoBytes, kNoBytes))
                  .roomPictureData()
                  .isEmpty());
}

TEST(RoomPictureMessagesTest, MismatchedBodiesAreRefused) {
  // Bytes that are no picture form refuse the message, after the serializer's line.
  const QByteArray notAPicture = argsOf(qint64(42), kImage).toByteArray();
  const QString pictureLine = QStringLiteral("\"Cannot read QByteArray by index 2\"");
  expectRefused<RoomPictureResponse>(argsOf(qint32(7), qint8(2), qint64(42), notAPicture),
                                     {pictureLine});
  expectRefused<RoomPictureChangedEvent>(argsOf(notAPicture), {pictureLine});
  expectRefused<RoomPictureChangedEvent>(argsOf(qint64(42)));
  expectRefused<RoomPictureChangedEvent>(ArgList());
  expectRefused<RoomPicturesChecksumRequest>(argsOf(qint64(1)));
  expectRefused<RoomPicturesChecksumResponse>(argsOf(qint32(1)));
  expectRefused<RoomPicturesChecksumResponse>(argsOf(qint32(1), QStringLiteral("sum")));
  expectRefused<RoomPictureRequest>(argsOf(qint32(2), qint64(42)));
  expectRefused<RoomPictureRequest>(argsOf(qint32(2), qint32(42), qint64(2000)));
  expectRefused<RoomPictureResponse>(argsOf(qint32(7), qint8(2), qint64(42)));
  expectRefused<SetRoomPictureResponse>(argsOf(qint32(3)));
  expectRefused<SetRoomPictureResponse>(argsOf(qint64(3), kNoBytes));

  // An empty picture item is a valid event with a null picture.
  expectReadsAs(argsOf(kNoBytes), RoomPictureChangedEvent(RoomPicture()));
  const RoomPictureRequest null;
  EXPECT_EQ(null.roomId(), -1);
  EXPECT_EQ(null.roomPictureLastModifiedUtcMillis(), 0);

  LogCapture capture;
  EXPECT_TRUE(NetworkMessage::createErrorResponse(
                  SetRoomPictureRequest(3, 42, kImage, RoomPictureProperties()),
                  ResponseError(QStringLiteral("refused")))
                  .isNull());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(RoomPictureMessagesTest, TextForms) {
  EXPECT_EQ(RoomPicturesChecksumRequest(1).toString(),
            QStringLiteral("RoomPicturesChecksumRequest[requestId()=1]"));
  EXPECT_EQ(RoomPicturesChecksumResponse(1, QByteArray::fromHex("0aff")).toString(),
            QStringLiteral("RoomPicturesChecksumResponse[m_requestId=1, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_roomPicturesChecksum=0aff]"));
  EXPECT_EQ(
      RoomPicturesChecksumResponse::fromArgs(RoomPicturesChecksumResponse().toArgs()).toString(),
      QStringLiteral("RoomPicturesChecksumResponse[m_requestId=0, m_error=ResponseError["
                     "m_errorCode=0, m_errorText=], m_roomPicturesChecksum=]"));
  EXPECT_EQ(RoomPictureRequest(2, 42, 2000).toString(),
            QStringLiteral("RoomPictureRequest[requestId()=2, roomId()=42, "
                           "roomPictureLastModifiedUtcMillis()=2000]"));
  EXPECT_EQ(RoomPictureResponse(2, Status::CreatedOrUpdated, 42, picture(42)).toString(),
            QStringLiteral("RoomPictureResponse[m_requestId=2, m_error=ResponseError["
                           "m_errorCode=0, m_errorText=], m_status=CreatedOrUpdated, m_roomId=42, "
                           "m_roomPicture=%1]")
                .arg(picture(42).toString()));
  EXPECT_EQ(
      RoomPictureChangedEvent(picture(42)).toString(),
      QStringLiteral("RoomPictureChangedEvent[m_roomPicture=%1]").arg(picture(42).toString()));
  EXPECT_EQ(RoomPictureChangedEvent().toString(), QStringLiteral("RoomPictureChangedEvent[Null]"));
  EXPECT_EQ(SetRoomPictureRequest(3, 42, kImage, RoomPictureProperties()).toString(),
            QStringLiteral("SetRoomPictureRequest[requestId()=3, roomId()=42, "
                           "roomPictureData().size()=16, roomPictureProperties()=%1]")
                .arg(RoomPictureProperties().toString()));
  EXPECT_EQ(SetRoomPictureResponse().toString(), QStringLiteral("SetRoomPictureResponse[Null]"));
}

}  // namespace
