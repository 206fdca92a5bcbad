/*
 * Announces that a callee accepted a call, and converts the event to and from an argument list.
 * The three ids cross in the order room, callee, caller, and toArgs and fromArgs both depend on
 * it.
 */
#include "call/CallAcceptedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CallAcceptedEvent::CallAcceptedEvent()
    : NetworkMessage(NetworkMessageType::CallAcceptedEvent, true) {}

// All three parameters are qint64, so the compiler cannot catch a swap: the callee comes before
// the caller here.
CallAcceptedEvent::CallAcceptedEvent(qint64 roomId, qint64 calleeUserId, qint64 callerUserId)
    : NetworkMessage(NetworkMessageType::CallAcceptedEvent, false),
      m_roomId(roomId),
      m_calleeUserId(calleeUserId),
      m_callerUserId(callerUserId) {}

CallAcceptedEvent CallAcceptedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Items 5, 20, 10 mean that user 20 accepted the call that user 10 started in room 5.
  const qint64 roomId = reader.read<qint64>();
  const qint64 calleeUserId = reader.read<qint64>();
  const qint64 callerUserId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CallAcceptedEvent, args);
    // Ids read before the failure are dropped, so no partly filled event gets out.
    return CallAcceptedEvent();
  }
  return CallAcceptedEvent(roomId, calleeUserId, callerUserId);
}

ArgList CallAcceptedEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_calleeUserId);
  args.addInt64(m_callerUserId);
  return args;
}

QString CallAcceptedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_calleeUserId"), QString::number(m_calleeUserId));
  builder.add(QStringLiteral("m_callerUserId"), QString::number(m_callerUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
