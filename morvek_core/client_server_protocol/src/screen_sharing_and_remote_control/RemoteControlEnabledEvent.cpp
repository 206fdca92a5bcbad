/*
 * Carries who allowed remote control, in which room and for which users, to and from an argument
 * list. Nothing here sorts or filters the user list, so its order and any duplicates survive both
 * directions. A failed read is logged and gives the null event.
 */
#include "screen_sharing_and_remote_control/RemoteControlEnabledEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/BracketedIdListText.h"

namespace client_server_protocol {

RemoteControlEnabledEvent::RemoteControlEnabledEvent()
    : NetworkMessage(NetworkMessageType::RemoteControlEnabledEvent, true) {}

RemoteControlEnabledEvent::RemoteControlEnabledEvent(qint64 allowerUserId, qint64 roomId,
                                                     const QList<qint64> &enabledUserIds)
    : NetworkMessage(NetworkMessageType::RemoteControlEnabledEvent, false),
      m_allowerUserId(allowerUserId),
      m_roomId(roomId),
      m_enabledUserIds(enabledUserIds) {}

RemoteControlEnabledEvent RemoteControlEnabledEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The allower comes before the room, unlike in ScreenSharingFinishedEvent, where the room is
  // first; both are Int64, so a swap would not show up as a type error.
  const qint64 allowerUserId = reader.read<qint64>();
  const qint64 roomId = reader.read<qint64>();
  const QList<qint64> enabledUserIds = reader.read<QList<qint64>>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RemoteControlEnabledEvent, args);
    return RemoteControlEnabledEvent();
  }
  // A list that reads as empty is not a failure: it gives a non-null event with no users, so
  // isNull() and not the list tells whether parsing worked.
  return RemoteControlEnabledEvent(allowerUserId, roomId, enabledUserIds);
}

ArgList RemoteControlEnabledEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_allowerUserId);
  args.addInt64(m_roomId);
  args.addInt64List(m_enabledUserIds);
  return args;
}

QString RemoteControlEnabledEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("m_allowerUserId"), QString::number(m_allowerUserId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_enabledUserIds"),
              client_server_protocol_impl::bracketedIdListText(m_enabledUserIds));
  return builder.toString();
}

}  // namespace client_server_protocol
