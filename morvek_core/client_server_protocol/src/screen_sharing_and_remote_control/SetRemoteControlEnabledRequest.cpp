/*
 * Converts a room id and a list of user ids to and from an argument list, with a cap on the list
 * when reading. Arguments that fail to read and lists over the cap take the same path: they are
 * logged and the default-built request is returned. The list is otherwise kept as it is, without
 * sorting or removing duplicates.
 */
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"
#include "impl/BracketedIdListText.h"

namespace client_server_protocol {

SetRemoteControlEnabledRequest::SetRemoteControlEnabledRequest()
    : Request(NetworkMessageType::SetRemoteControlEnabledRequest) {}

SetRemoteControlEnabledRequest::SetRemoteControlEnabledRequest(qint32 requestId, qint64 roomId,
                                                               const QList<qint64> &enabledUserIds)
    : Request(NetworkMessageType::SetRemoteControlEnabledRequest, requestId),
      m_roomId(roomId),
      m_enabledUserIds(enabledUserIds) {}

SetRemoteControlEnabledRequest SetRemoteControlEnabledRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const QList<qint64> enabledUserIds = reader.read<QList<qint64>>();
  // A list over the cap is refused whole and not cut short, since a shortened one would silently
  // leave users out of the grant. The cap test stands second, so it runs only on a list that was
  // read without error.
  if (reader.hasError() || isAnyOverIdListCap(enabledUserIds)) {
    logWrongArgs(NetworkMessageType::SetRemoteControlEnabledRequest, args);
    return SetRemoteControlEnabledRequest();
  }
  return SetRemoteControlEnabledRequest(requestId, roomId, enabledUserIds);
}

ArgList SetRemoteControlEnabledRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64List(m_enabledUserIds);
  return args;
}

QString SetRemoteControlEnabledRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_enabledUserIds"),
              client_server_protocol_impl::bracketedIdListText(m_enabledUserIds));
  return builder.toString();
}

}  // namespace client_server_protocol
