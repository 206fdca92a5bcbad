/*
 * Asks for a room's picture by room id and the time of the copy already held. The constructor,
 * fromArgs and toArgs share one item order, which both ends of the connection depend on.
 */
#include "room_picture/RoomPictureRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RoomPictureRequest::RoomPictureRequest() : Request(NetworkMessageType::RoomPictureRequest) {}

RoomPictureRequest::RoomPictureRequest(qint32 requestId, qint64 roomId,
                                       qint64 roomPictureLastModifiedUtcMillis)
    : Request(NetworkMessageType::RoomPictureRequest, requestId),
      m_roomId(roomId),
      m_roomPictureLastModifiedUtcMillis(roomPictureLastModifiedUtcMillis) {}

RoomPictureRequest RoomPictureRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Reads follow the order in which toArgs adds the items; each call takes the next one.
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const qint64 lastModifiedUtcMillis = reader.read<qint64>();
  // One check covers the three reads, so none of the values may be used before it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RoomPictureRequest, args);
    return RoomPictureRequest();
  }
  return RoomPictureRequest(requestId, roomId, lastModifiedUtcMillis);
}

ArgList RoomPictureRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The room id and the time are both Int64, so swapping them would pass a type check: room 7 with
  // time 1000 would be read as room 1000 with time 7.
  args.addInt64(m_roomId);
  args.addInt64(m_roomPictureLastModifiedUtcMillis);
  return args;
}

QString RoomPictureRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("roomId()"), QString::number(m_roomId));
  builder.add(QStringLiteral("roomPictureLastModifiedUtcMillis()"),
              QString::number(m_roomPictureLastModifiedUtcMillis));
  return builder.toString();
}

}  // namespace client_server_protocol
