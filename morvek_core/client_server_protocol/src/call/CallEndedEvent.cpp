/*
 * Tells that a call ended, by whom and why, and converts the event to and from an argument list.
 * The reason travels as a number and is held as a CallEndReason, so the conversion happens at the
 * edges, in fromArgs and toArgs. Room and caller name the call; the ender is a separate user id.
 */
#include "call/CallEndedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CallEndedEvent::CallEndedEvent() : NetworkMessage(NetworkMessageType::CallEndedEvent, true) {}

// The reason stands between the ender and the caller, the same order as in the argument list,
// whereas EndCallRequest puts it last.
CallEndedEvent::CallEndedEvent(qint64 roomId, qint64 callEnderUserId, CallEndReason callEndReason,
                               qint64 callerUserId)
    : NetworkMessage(NetworkMessageType::CallEndedEvent, false),
      m_roomId(roomId),
      m_callEnderUserId(callEnderUserId),
      m_callEndReason(callEndReason),
      m_callerUserId(callerUserId) {}

CallEndedEvent CallEndedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  const qint64 callEnderUserId = reader.read<qint64>();
  // Kept as a plain number for now. Items 5, 20, 3, 10 mean that user 20 ended the call of user 10
  // in room 5 with reason 3, CallDeclined.
  const qint8 reason = reader.read<qint8>();
  const qint64 callerUserId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CallEndedEvent, args);
    return CallEndedEvent();
  }
  // Decoded only once the whole event reads, so a broken event logs "Wrong args:" alone.
  return CallEndedEvent(roomId, callEnderUserId, CallEndReason::fromInt(reason), callerUserId);
}

ArgList CallEndedEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_callEnderUserId);
  // toInt widens to int, so the cast narrows it back; the listed reasons, 0 to 7, fit an Int8.
  args.addInt8(static_cast<qint8>(m_callEndReason.toInt()));
  args.addInt64(m_callerUserId);
  return args;
}

QString CallEndedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_callEnderUserId"), QString::number(m_callEnderUserId));
  builder.add(QStringLiteral("m_callEndReason.name()"), m_callEndReason.name());
  builder.add(QStringLiteral("m_callerUserId"), QString::number(m_callerUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
