/*
 * Packs a request id and an on/off flag into two items and rebuilds the request from them. Both
 * directions use the same order, id first, and a list that lacks either item is refused as a
 * whole.
 */
#include "telemetry/SetTelemetryEventsEnabledRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetTelemetryEventsEnabledRequest::SetTelemetryEventsEnabledRequest()
    : Request(NetworkMessageType::SetTelemetryEventsEnabledRequest) {}

SetTelemetryEventsEnabledRequest::SetTelemetryEventsEnabledRequest(qint32 requestId,
                                                                   bool isTelemetryEventsEnabled)
    : Request(NetworkMessageType::SetTelemetryEventsEnabledRequest, requestId),
      m_isTelemetryEventsEnabled(isTelemetryEventsEnabled) {}

SetTelemetryEventsEnabledRequest SetTelemetryEventsEnabledRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const bool isTelemetryEventsEnabled = reader.read<bool>();
  // One check covers both reads. The null request returned on failure has the flag at false, which
  // looks like a request to switch off: a list of just [5] gives false, and so does [5, false].
  // Only isNull() and the id tell them apart.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetTelemetryEventsEnabledRequest, args);
    return SetTelemetryEventsEnabledRequest();
  }
  return SetTelemetryEventsEnabledRequest(requestId, isTelemetryEventsEnabled);
}

ArgList SetTelemetryEventsEnabledRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addBool(m_isTelemetryEventsEnabled);
  return args;
}

QString SetTelemetryEventsEnabledRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.addBool(QStringLiteral("m_isTelemetryEventsEnabled"), m_isTelemetryEventsEnabled);
  return builder.toString();
}

}  // namespace client_server_protocol
