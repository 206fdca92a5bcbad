/*
 * Converts the request for a private room with another user between its fields and a positional
 * argument list. The list holds the request id, then the user id, and both directions must keep
 * that order.
 */
#include "room/CreatePrivateRoomRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CreatePrivateRoomRequest::CreatePrivateRoomRequest()
    : Request(NetworkMessageType::CreatePrivateRoomRequest) {}

CreatePrivateRoomRequest::CreatePrivateRoomRequest(qint32 requestId, qint64 userId)
    : Request(NetworkMessageType::CreatePrivateRoomRequest, requestId), m_userId(userId) {}

CreatePrivateRoomRequest CreatePrivateRoomRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  // Checked once, after both reads. On a mismatch the request id is dropped too, so the caller
  // gets the default request and has nothing to address an answer with.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CreatePrivateRoomRequest, args);
    return CreatePrivateRoomRequest();
  }
  return CreatePrivateRoomRequest(requestId, userId);
}

ArgList CreatePrivateRoomRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  return args;
}

QString CreatePrivateRoomRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  return builder.toString();
}

}  // namespace client_server_protocol
