/*
 * Carries one room id between its typed form and an argument list. The constructor chosen sets the
 * null flag: the default one makes a null command, the one taking a room id a non-null one.
 * fromArgs returns the null command when the argument can't be read, so callers can detect failure
 * with isNull().
 */
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

NotifyScreenSharingFinishedCommand::NotifyScreenSharingFinishedCommand()
    : NetworkMessage(NetworkMessageType::NotifyScreenSharingFinishedCommand, true) {}

NotifyScreenSharingFinishedCommand::NotifyScreenSharingFinishedCommand(qint64 roomId)
    : NetworkMessage(NetworkMessageType::NotifyScreenSharingFinishedCommand, false),
      m_roomId(roomId) {}

NotifyScreenSharingFinishedCommand NotifyScreenSharingFinishedCommand::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::NotifyScreenSharingFinishedCommand, args);
    return NotifyScreenSharingFinishedCommand();
  }
  return NotifyScreenSharingFinishedCommand(roomId);
}

ArgList NotifyScreenSharingFinishedCommand::toArgs() const {
  ArgList args;
  // The null flag is not written, so a null command gives the same arguments as one built for room
  // 0.
  args.addInt64(m_roomId);
  return args;
}

QString NotifyScreenSharingFinishedCommand::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

}  // namespace client_server_protocol
