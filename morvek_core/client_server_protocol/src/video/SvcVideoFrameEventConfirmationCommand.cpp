/*
 * Converts a client's confirmation of a scalable frame event to and from a list of two Int64
 * items. The event number is the one carried by SvcVideoFrameEvent, which ties the confirmation to
 * the frame. Unreadable arguments are logged and give the null command.
 */
#include "video/SvcVideoFrameEventConfirmationCommand.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// Both numbers stay at 0 here, so isNull() rather than a zero value tells this from a filled
// command.
SvcVideoFrameEventConfirmationCommand::SvcVideoFrameEventConfirmationCommand()
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEventConfirmationCommand, true) {}

SvcVideoFrameEventConfirmationCommand::SvcVideoFrameEventConfirmationCommand(
    qint64 svcVideoFrameEventId, qint64 clientUtcTimestampInMillis)
    : NetworkMessage(NetworkMessageType::SvcVideoFrameEventConfirmationCommand, false),
      m_svcVideoFrameEventId(svcVideoFrameEventId),
      m_clientUtcTimestampInMillis(clientUtcTimestampInMillis) {}

SvcVideoFrameEventConfirmationCommand SvcVideoFrameEventConfirmationCommand::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  // Both items have the same type, so their order alone tells them apart: event 7 confirmed at
  // time 1000 is sent as [7, 1000] and must be read back in that order.
  const qint64 svcVideoFrameEventId = reader.read<qint64>();
  const qint64 clientUtcTimestampInMillis = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SvcVideoFrameEventConfirmationCommand, args);
    return SvcVideoFrameEventConfirmationCommand();
  }
  return SvcVideoFrameEventConfirmationCommand(svcVideoFrameEventId, clientUtcTimestampInMillis);
}

ArgList SvcVideoFrameEventConfirmationCommand::toArgs() const {
  ArgList args;
  args.addInt64(m_svcVideoFrameEventId);
  args.addInt64(m_clientUtcTimestampInMillis);
  return args;
}

QString SvcVideoFrameEventConfirmationCommand::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_svcVideoFrameEventId"), QString::number(m_svcVideoFrameEventId));
  builder.add(QStringLiteral("m_clientUtcTimestampInMillis"),
              QString::number(m_clientUtcTimestampInMillis));
  return builder.toString();
}

}  // namespace client_server_protocol
