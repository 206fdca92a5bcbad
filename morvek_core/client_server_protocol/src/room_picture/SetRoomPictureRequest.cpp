/*
 * Carries new picture bytes for a room, together with a properties item that has no content yet
 * keeps its place in the list. Picture bytes are passed on as they are, without a check that they
 * form an image.
 */
#include "room_picture/SetRoomPictureRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetRoomPictureRequest::SetRoomPictureRequest()
    : Request(NetworkMessageType::SetRoomPictureRequest) {}

SetRoomPictureRequest::SetRoomPictureRequest(qint32 requestId, qint64 roomId,
                                             const QByteArray &roomPictureData,
                                             const RoomPictureProperties &roomPictureProperties)
    : Request(NetworkMessageType::SetRoomPictureRequest, requestId),
      m_roomId(roomId),
      m_roomPictureData(roomPictureData),
      m_roomPictureProperties(roomPictureProperties) {}

SetRoomPictureRequest SetRoomPictureRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QByteArray pictureData = reader.read<QByteArray>();
  // The value is dropped, but the read is needed: it makes a missing fourth item count as an
  // error, and so has to stand before the hasError check.
  reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetRoomPictureRequest, args);
    return SetRoomPictureRequest();
  }
  // Empty picture data gets this far as a valid request, since it stands for a removal. The
  // properties are default-built because nothing was taken from their item.
  return SetRoomPictureRequest(requestId, roomId, pictureData, RoomPictureProperties());
}

ArgList SetRoomPictureRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addByteArray(m_roomPictureData);
  // Holds the place of the properties; without it the fourth read in fromArgs would fail and the
  // request would be rejected.
  args.addByteArray(QByteArray());
  return args;
}

QString SetRoomPictureRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("roomId()"), QString::number(m_roomId));
  // Only the size is printed, so a picture of 50000 bytes adds the text 50000 and not its content.
  builder.add(QStringLiteral("roomPictureData().size()"),
              QString::number(m_roomPictureData.size()));
  builder.add(QStringLiteral("roomPictureProperties()"), m_roomPictureProperties.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
