/*
 * Moves the accepted-invitation event to and from its positional argument list and renders it as
 * text. The list carries no field names, so fromArgs and toArgs must keep the same order, room id
 * and then recipient id.
 */
#include "invitations/InviteAcceptedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

InviteAcceptedEvent::InviteAcceptedEvent()
    : NetworkMessage(NetworkMessageType::InviteAcceptedEvent, true) {}

// Passes false for the null flag whatever the ids are, so an event built here with zero ids still
// differs from a default one.
InviteAcceptedEvent::InviteAcceptedEvent(qint64 roomId, qint64 recipientUserId)
    : NetworkMessage(NetworkMessageType::InviteAcceptedEvent, false),
      m_roomId(roomId),
      m_recipientUserId(recipientUserId) {}

InviteAcceptedEvent InviteAcceptedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  const qint64 recipientUserId = reader.read<qint64>();
  // One check after both reads covers a failure in either; the values are dropped and the caller
  // gets the null event.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::InviteAcceptedEvent, args);
    return InviteAcceptedEvent();
  }
  return InviteAcceptedEvent(roomId, recipientUserId);
}

ArgList InviteAcceptedEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  args.addInt64(m_recipientUserId);
  return args;
}

QString InviteAcceptedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_recipientUserId"), QString::number(m_recipientUserId));
  return builder.toString();
}

}  // namespace client_server_protocol
