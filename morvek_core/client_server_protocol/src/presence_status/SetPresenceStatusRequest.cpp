/*
 * Carries a chosen presence status as a request id and a one-byte code. toArgs narrows the status
 * to its number, and fromArgs turns the number back into a status once both reads have succeeded.
 */
#include "presence_status/SetPresenceStatusRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetPresenceStatusRequest::SetPresenceStatusRequest()
    : Request(NetworkMessageType::SetPresenceStatusRequest) {}

SetPresenceStatusRequest::SetPresenceStatusRequest(qint32 requestId, PresenceStatus presenceStatus)
    : Request(NetworkMessageType::SetPresenceStatusRequest, requestId),
      m_presenceStatus(presenceStatus) {}

SetPresenceStatusRequest SetPresenceStatusRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 code = reader.read<qint8>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetPresenceStatusRequest, args);
    return SetPresenceStatusRequest();
  }
  // A code that reads but is not recognised does not count as a read error: the request keeps its
  // id and is not logged as wrong.
  return SetPresenceStatusRequest(requestId, PresenceStatus::fromInt(code));
}

ArgList SetPresenceStatusRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The cast keeps eight bits, so a status number has to lie in -128 to 127 to come back
  // unchanged; 200 would be sent as -56.
  args.addInt8(qint8(m_presenceStatus.toInt()));
  return args;
}

QString SetPresenceStatusRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_presenceStatus.name()"), m_presenceStatus.name());
  return builder.toString();
}

}  // namespace client_server_protocol
