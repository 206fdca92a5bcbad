/*
 * Packs presence statuses keyed by user id into a two-item argument list and unpacks them again.
 * The id travels as its own item, while NetworkMessageUtil turns the whole map into one byte array
 * and back. Arguments that cannot be read are logged and give the default response instead of a
 * partial one.
 */
#include "presence_status/PresenceStatusesResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/PresenceStatusMapText.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

PresenceStatusesResponse::PresenceStatusesResponse()
    : Response(NetworkMessageType::PresenceStatusesResponse) {}

PresenceStatusesResponse::PresenceStatusesResponse(
    qint32 requestId, const QMap<qint64, PresenceStatus> &presenceStatuses)
    : Response(NetworkMessageType::PresenceStatusesResponse, requestId, ResponseError()),
      m_presenceStatuses(presenceStatuses) {}

PresenceStatusesResponse PresenceStatusesResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray statusesBytes = reader.read<QByteArray>();
  QMap<qint64, PresenceStatus> statuses;
  // The reader's error is tested first, so the bytes are decoded only after both items were read.
  // If either step fails, whatever the decoder already put in the map is dropped.
  if (reader.hasError() || !NetworkMessageUtil::fromByteArray(statusesBytes, &statuses)) {
    logWrongArgs(NetworkMessageType::PresenceStatusesResponse, args);
    return PresenceStatusesResponse();
  }
  return PresenceStatusesResponse(requestId, statuses);
}

ArgList PresenceStatusesResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(NetworkMessageUtil::toByteArray(m_presenceStatuses));
  return args;
}

QString PresenceStatusesResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_presenceStatuses"),
              client_server_protocol_impl::presenceStatusMapText(m_presenceStatuses));
  return builder.toString();
}

}  // namespace client_server_protocol
