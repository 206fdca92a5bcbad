/*
 * Converts the request to create a public room between its fields and a positional argument list,
 * made of the request id and then the room name. A list that does not fit is logged and gives the
 * default request.
 */
#include "room/CreatePublicRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CreatePublicRoomRequest::CreatePublicRoomRequest()
    : Request(NetworkMessageType::CreatePublicRoomRequest) {}

CreatePublicRoomRequest::CreatePublicRoomRequest(qint32 requestId, const QString &roomName)
    : Request(NetworkMessageType::CreatePublicRoomRequest, requestId), m_roomName(roomName) {}

CreatePublicRoomRequest CreatePublicRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString roomName = reader.read<QString>();
  // Only the item reads decide here. No rule on the name itself, such as a length limit, is
  // applied, so fromArgs succeeding says nothing about whether the name is acceptable.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CreatePublicRoomRequest, args);
    return CreatePublicRoomRequest();
  }
  return CreatePublicRoomRequest(requestId, roomName);
}

ArgList CreatePublicRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_roomName);
  return args;
}

QString CreatePublicRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomName"), m_roomName);
  return builder.toString();
}

}  // namespace client_server_protocol
