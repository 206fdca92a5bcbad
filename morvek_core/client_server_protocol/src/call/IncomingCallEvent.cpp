/*
 * Announces a call to a user being called, and converts the event to and from an argument list. It
 * holds the room and the caller, the same two ids that a callee puts into AcceptCallRequest to
 * accept.
 */
#include "call/IncomingCallEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

IncomingCallEvent::IncomingCallEvent()
    : NetworkMessage(NetworkMessageType::IncomingCallEvent, true) {}

IncomingCallEvent::IncomingCallEvent(qint64 roomId, qint64 callerUserId)
    : NetworkMessage(NetworkMessageType::IncomingCallEvent, false),
      m_roomId(roomId),
      m_callerUserId(callerUserId) {}

IncomingCallEvent IncomingCallEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Items 5, 10 mean that user 10 is calling in room 5. Both are Int64, so exchanged reads would
  // go unnoticed.
  const qint64 roomId = reader.read<qint64>();
  const qint64 callerUserId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::IncomingCallEvent, args);
    return IncomingCallEvent();
  }
  return IncomingCallEvent(roomId, callerUserId);
}

ArgList IncomingCallEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_callerUserId);
  return args;
}

QString IncomingCallEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  // Shown first because a default-constructed event also prints both ids as 0.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_callerUserId"), QString::number(m_callerUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
