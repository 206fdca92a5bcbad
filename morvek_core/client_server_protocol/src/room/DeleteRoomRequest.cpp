/*
 * Converts the request to delete a room between its fields and a positional argument list, made of
 * the request id and then the room id. Both directions must keep that order.
 */
#include "room/DeleteRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DeleteRoomRequest::DeleteRoomRequest() : Request(NetworkMessageType::DeleteRoomRequest) {}

DeleteRoomRequest::DeleteRoomRequest(qint32 requestId, qint64 roomId)
    : Request(NetworkMessageType::DeleteRoomRequest, requestId), m_roomId(roomId) {}

DeleteRoomRequest DeleteRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // A failed read must not reach the constructor below: the default request is returned in its
  // place, so that no half-read room id is taken as the one to delete.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DeleteRoomRequest, args);
    return DeleteRoomRequest();
  }
  return DeleteRoomRequest(requestId, roomId);
}

ArgList DeleteRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  return args;
}

QString DeleteRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

}  // namespace client_server_protocol
