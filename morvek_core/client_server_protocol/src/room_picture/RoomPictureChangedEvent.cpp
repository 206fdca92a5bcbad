/*
 * Carries a room's new picture as one serialized ByteArray item. Reading unpacks the item and then
 * decodes the picture inside it, and a failure at either stage is logged and gives the null event.
 */
#include "room_picture/RoomPictureChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/PictureSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::RoomPictureSerializer;

// The true marks the event as null; the other constructor passes false even if its picture is
// null.
RoomPictureChangedEvent::RoomPictureChangedEvent()
    : NetworkMessage(NetworkMessageType::RoomPictureChangedEvent, true) {}

RoomPictureChangedEvent::RoomPictureChangedEvent(const RoomPicture &roomPicture)
    : NetworkMessage(NetworkMessageType::RoomPictureChangedEvent, false),
      m_roomPicture(roomPicture) {}

RoomPictureChangedEvent RoomPictureChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray pictureBytes = reader.read<QByteArray>();
  RoomPicture picture;
  // The order matters: a failed read short-circuits, so the serializer is not run on bytes that
  // were never properly read.
  if (reader.hasError() || !RoomPictureSerializer::fromByteArray(pictureBytes, &picture)) {
    logWrongArgs(NetworkMessageType::RoomPictureChangedEvent, args);
    return RoomPictureChangedEvent();
  }
  return RoomPictureChangedEvent(picture);
}

ArgList RoomPictureChangedEvent::toArgs() const {
  ArgList args;
  // The null flag is not written, so the receiver settles nullness again by whether its own
  // reading succeeds.
  args.addByteArray(RoomPictureSerializer::toByteArray(m_roomPicture));
  return args;
}

QString RoomPictureChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("m_roomPicture"), m_roomPicture.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
