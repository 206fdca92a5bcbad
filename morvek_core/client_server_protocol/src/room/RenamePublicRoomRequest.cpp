/*
 * Converts the request to rename a public room between its fields and a positional argument list.
 * The order is request id, room id, new name, and fromArgs and toArgs must change together if it
 * ever does. A list that does not fit is logged and gives the default request.
 */
#include "room/RenamePublicRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RenamePublicRoomRequest::RenamePublicRoomRequest()
    : Request(NetworkMessageType::RenamePublicRoomRequest) {}

RenamePublicRoomRequest::RenamePublicRoomRequest(qint32 requestId, qint64 roomId,
                                                 const QString &roomName)
    : Request(NetworkMessageType::RenamePublicRoomRequest, requestId),
      m_roomId(roomId),
      m_roomName(roomName) {}

RenamePublicRoomRequest RenamePublicRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QString roomName = reader.read<QString>();
  // Covers the three reads at once, so a list with a good room id but an unreadable name is
  // refused as a whole.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RenamePublicRoomRequest, args);
    return RenamePublicRoomRequest();
  }
  return RenamePublicRoomRequest(requestId, roomId, roomName);
}

ArgList RenamePublicRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addString(m_roomName);
  return args;
}

QString RenamePublicRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // Tells a default request, as returned for a refused list, from a filled one in the text.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_roomName"), m_roomName);
  return builder.toString();
}

}  // namespace client_server_protocol
