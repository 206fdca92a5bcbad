/*
 * Packs a request id and an upper count into two Int32 items and reads them back. A list that
 * fails to read is logged and gives the null request, whose count is 0.
 */
#include "telemetry/TelemetrySnapshotsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TelemetrySnapshotsRequest::TelemetrySnapshotsRequest()
    : Request(NetworkMessageType::TelemetrySnapshotsRequest) {}

TelemetrySnapshotsRequest::TelemetrySnapshotsRequest(qint32 requestId, qint32 maxSnapshotsCount)
    : Request(NetworkMessageType::TelemetrySnapshotsRequest, requestId),
      m_maxSnapshotsCount(maxSnapshotsCount) {}

TelemetrySnapshotsRequest TelemetrySnapshotsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Both items are Int32, so only their position tells them apart: [3, 50] is request 3 with a
  // maximum of 50, and with the reads swapped it would become request 50 with a maximum of 3. The
  // count is kept as read, with no range check here.
  const qint32 maxSnapshotsCount = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TelemetrySnapshotsRequest, args);
    return TelemetrySnapshotsRequest();
  }
  return TelemetrySnapshotsRequest(requestId, maxSnapshotsCount);
}

ArgList TelemetrySnapshotsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt32(m_maxSnapshotsCount);
  return args;
}

QString TelemetrySnapshotsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_maxSnapshotsCount"), QString::number(m_maxSnapshotsCount));
  return builder.toString();
}

}  // namespace client_server_protocol
