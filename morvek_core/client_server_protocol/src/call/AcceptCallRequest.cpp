/*
 * Carries a callee's acceptance of a call and converts it to and from an argument list. The call
 * is named by its room and the user who started it, not by an id of its own. A list that fails to
 * read is logged and gives a default-constructed request.
 */
#include "call/AcceptCallRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

AcceptCallRequest::AcceptCallRequest() : Request(NetworkMessageType::AcceptCallRequest) {}

AcceptCallRequest::AcceptCallRequest(qint32 requestId, qint64 roomId, qint64 callerUserId)
    : Request(NetworkMessageType::AcceptCallRequest, requestId),
      m_roomId(roomId),
      m_callerUserId(callerUserId) {}

AcceptCallRequest AcceptCallRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Room and caller are both Int64, so swapping these two reads would still succeed and quietly
  // exchange the ids. Items 7, 5, 10 mean request 7, room 5, caller 10.
  const qint64 roomId = reader.read<qint64>();
  const qint64 callerUserId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AcceptCallRequest, args);
    return AcceptCallRequest();
  }
  return AcceptCallRequest(requestId, roomId, callerUserId);
}

ArgList AcceptCallRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_callerUserId);
  return args;
}

QString AcceptCallRequest::toString() const {
  ToStringBuilder builder(messageClassName(), Request::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_callerUserId"), QString::number(m_callerUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
