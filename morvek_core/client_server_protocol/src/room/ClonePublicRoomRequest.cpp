/*
 * Converts the request to copy a public room between its fields and a positional argument list.
 * The items carry no names, so toArgs and fromArgs must agree on order and types: request id,
 * source room id, new name. A list that does not fit is logged and gives the default-constructed
 * request instead of a partly filled one.
 */
#include "room/ClonePublicRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ClonePublicRoomRequest::ClonePublicRoomRequest()
    : Request(NetworkMessageType::ClonePublicRoomRequest) {}

ClonePublicRoomRequest::ClonePublicRoomRequest(qint32 requestId, qint64 roomIdToBeCloned,
                                               const QString &clonedRoomName)
    : Request(NetworkMessageType::ClonePublicRoomRequest, requestId),
      m_roomIdToBeCloned(roomIdToBeCloned),
      m_clonedRoomName(clonedRoomName) {}

ClonePublicRoomRequest ClonePublicRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomIdToBeCloned = reader.read<qint64>();
  const QString clonedRoomName = reader.read<QString>();
  // One check after the last read covers all three items, so none of the values above may be used
  // before it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ClonePublicRoomRequest, args);
    return ClonePublicRoomRequest();
  }
  return ClonePublicRoomRequest(requestId, roomIdToBeCloned, clonedRoomName);
}

ArgList ClonePublicRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomIdToBeCloned);
  args.addString(m_clonedRoomName);
  return args;
}

QString ClonePublicRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // The request id is not part of this text.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomIdToBeCloned"), QString::number(m_roomIdToBeCloned));
  builder.add(QStringLiteral("m_clonedRoomName"), m_clonedRoomName);
  return builder.toString();
}

}  // namespace client_server_protocol
