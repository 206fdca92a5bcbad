/*
 * Carries a participant's wish to end a call, with the reason, and converts it to and from an
 * argument list. Room and caller name the call, as they do in AcceptCallRequest. The sender's own
 * user id is not among the items.
 */
#include "call/EndCallRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

EndCallRequest::EndCallRequest() : Request(NetworkMessageType::EndCallRequest) {}

EndCallRequest::EndCallRequest(qint32 requestId, qint64 roomId, qint64 callerUserId,
                               CallEndReason callEndReason)
    : Request(NetworkMessageType::EndCallRequest, requestId),
      m_roomId(roomId),
      m_callerUserId(callerUserId),
      m_callEndReason(callEndReason) {}

EndCallRequest EndCallRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // This is the user who started the call, who need not be the one ending it.
  const qint64 callerUserId = reader.read<qint64>();
  const qint8 reason = reader.read<qint8>();
  // Checked before the reason is decoded, so a list that fails to read does not also log an
  // unexpected reason.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::EndCallRequest, args);
    return EndCallRequest();
  }
  // Items 7, 5, 10, 4 become request 7 for room 5 and caller 10 with CallCompleted.
  return EndCallRequest(requestId, roomId, callerUserId, CallEndReason::fromInt(reason));
}

ArgList EndCallRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_callerUserId);
  args.addInt8(static_cast<qint8>(m_callEndReason.toInt()));
  return args;
}

QString EndCallRequest::toString() const {
  ToStringBuilder builder(messageClassName(), Request::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_callerUserId"), QString::number(m_callerUserId));
  builder.add(QStringLiteral("m_callEndReason.name()"), m_callEndReason.name());
  return builder.toString();
}

}  // namespace client_server_protocol
