/*
 * Converts the declined-invitation event between object, argument list and log text. Reading and
 * writing depend on the same order of two qint64 values, so a swap on one side would compile and
 * silently exchange the ids.
 */
#include "invitations/InviteDeclinedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

InviteDeclinedEvent::InviteDeclinedEvent()
    : NetworkMessage(NetworkMessageType::InviteDeclinedEvent, true) {}

InviteDeclinedEvent::InviteDeclinedEvent(qint64 roomId, qint64 recipientUserId)
    : NetworkMessage(NetworkMessageType::InviteDeclinedEvent, false),
      m_roomId(roomId),
      m_recipientUserId(recipientUserId) {}

InviteDeclinedEvent InviteDeclinedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The reads consume the list in order: [7, 42] gives room 7 and recipient 42.
  const qint64 roomId = reader.read<qint64>();
  const qint64 recipientUserId = reader.read<qint64>();
  if (reader.hasError()) {
    // The log call gets the original list, since the event returned next no longer holds what
    // arrived.
    logWrongArgs(NetworkMessageType::InviteDeclinedEvent, args);
    return InviteDeclinedEvent();
  }
  return InviteDeclinedEvent(roomId, recipientUserId);
}

ArgList InviteDeclinedEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_recipientUserId);
  return args;
}

QString InviteDeclinedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_recipientUserId"), QString::number(m_recipientUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
