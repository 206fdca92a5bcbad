/*
 * Carries only the id of the TelemetrySnapshotsRequest it answers. The base class has room for an
 * error, but the list written here leaves it out, so the two ends exchange one Int32 item.
 */
#include "telemetry/TelemetrySnapshotsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TelemetrySnapshotsResponse::TelemetrySnapshotsResponse()
    : Response(NetworkMessageType::TelemetrySnapshotsResponse) {}

// The base needs an error, so a default one is passed. It is the same on both ends because
// fromArgs() also builds its result through this constructor.
TelemetrySnapshotsResponse::TelemetrySnapshotsResponse(qint32 requestId)
    : Response(NetworkMessageType::TelemetrySnapshotsResponse, requestId, ResponseError()) {}

TelemetrySnapshotsResponse TelemetrySnapshotsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TelemetrySnapshotsResponse, args);
    return TelemetrySnapshotsResponse();
  }
  return TelemetrySnapshotsResponse(requestId);
}

ArgList TelemetrySnapshotsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString TelemetrySnapshotsResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
