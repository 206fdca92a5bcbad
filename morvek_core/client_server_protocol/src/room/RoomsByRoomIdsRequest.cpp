/*
 * Converts the request for a list of rooms between its fields and a positional argument list, made
 * of the request id and then the room ids. Parsing also limits the length of the id list.
 */
#include "room/RoomsByRoomIdsRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

RoomsByRoomIdsRequest::RoomsByRoomIdsRequest()
    : Request(NetworkMessageType::RoomsByRoomIdsRequest) {}

RoomsByRoomIdsRequest::RoomsByRoomIdsRequest(qint32 requestId, const QList<qint64> &roomIds)
    : Request(NetworkMessageType::RoomsByRoomIdsRequest, requestId), m_roomIds(roomIds) {}

RoomsByRoomIdsRequest RoomsByRoomIdsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QList<qint64> roomIds = reader.read<QList<qint64>>();
  // A list over the cap is treated like an unreadable one: the whole request is refused, not
  // shortened. The constructor and toArgs do not check the cap, so keeping within it is up to the
  // sender.
  if (reader.hasError() || isAnyOverIdListCap(roomIds)) {
    logWrongArgs(NetworkMessageType::RoomsByRoomIdsRequest, args);
    return RoomsByRoomIdsRequest();
  }
  return RoomsByRoomIdsRequest(requestId, roomIds);
}

ArgList RoomsByRoomIdsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64List(m_roomIds);
  return args;
}

QString RoomsByRoomIdsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  // The request id is added by hand, as no base class text is passed to the builder.
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  int64ListToString(builder, QStringLiteral("m_roomIds"), m_roomIds);
  return builder.toString();
}

}  // namespace client_server_protocol
