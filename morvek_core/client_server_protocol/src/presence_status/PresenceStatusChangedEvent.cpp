/*
 * Implements the event that carries a map from user id to presence, sent as one encoded byte
 * array. Reading takes two steps, fetching the item and decoding it, and a failure in either gives
 * a null event.
 */
#include "presence_status/PresenceStatusChangedEvent.h"

#include "core/MessageArgsReader.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/PresenceStatusMapText.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

PresenceStatusChangedEvent::PresenceStatusChangedEvent()
    : NetworkMessage(NetworkMessageType::PresenceStatusChangedEvent, true) {}

PresenceStatusChangedEvent::PresenceStatusChangedEvent(
    const QMap<qint64, PresenceStatus> &presenceStatuses)
    : NetworkMessage(NetworkMessageType::PresenceStatusChangedEvent, false),
      m_presenceStatuses(presenceStatuses) {}

PresenceStatusChangedEvent PresenceStatusChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray statusesBytes = reader.read<QByteArray>();
  QMap<qint64, PresenceStatus> statuses;
  // The reader's error is tested first, so bytes from a failed read are not decoded.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(statusesBytes, &statuses)) {
    logWrongArgs(NetworkMessageType::PresenceStatusChangedEvent, args);
    // Drops whatever decoding may have put in the map.
    return PresenceStatusChangedEvent();
  }
  return PresenceStatusChangedEvent(statuses);
}

ArgList PresenceStatusChangedEvent::toArgs() const {
  ArgList args;
  // The null flag is not written; a null event sends the encoding of its empty map.
  args.addByteArray(NetworkMessageUtil::toByteArray(m_presenceStatuses));
  return args;
}

QString PresenceStatusChangedEvent::toString() const {
  QString text = type().name() + QLatin1Char('[');
  if (isNull()) {
    return text + QLatin1StringView("Null]");
  }
  return text + QLatin1StringView("m_presenceStatuses=") +
         client_server_protocol_impl::presenceStatusMapText(m_presenceStatuses) + QLatin1Char(']');
}

}  // namespace client_server_protocol
