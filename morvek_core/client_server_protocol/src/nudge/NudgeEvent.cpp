/*
 * Carries the nudge event between its object form and a list of room id and sender id, with a text
 * form for output. The type passed to the base and the one passed to logWrongArgs must stay the
 * same, or a bad list would be reported under another message.
 */
#include "nudge/NudgeEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

NudgeEvent::NudgeEvent() : NetworkMessage(NetworkMessageType::NudgeEvent, true) {}

NudgeEvent::NudgeEvent(qint64 roomId, qint64 senderUserId)
    : NetworkMessage(NetworkMessageType::NudgeEvent, false),
      m_roomId(roomId),
      m_senderUserId(senderUserId) {}

NudgeEvent NudgeEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  const qint64 senderUserId = reader.read<qint64>();
  // Checked before the event is built, so a half-read list never becomes a non-null nudge.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::NudgeEvent, args);
    return NudgeEvent();
  }
  return NudgeEvent(roomId, senderUserId);
}

ArgList NudgeEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_senderUserId);
  return args;
}

QString NudgeEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
