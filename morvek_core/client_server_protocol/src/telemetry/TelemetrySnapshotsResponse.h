#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId]: answers TelemetrySnapshotsRequest; carries no snapshots and no error
// item.
class TelemetrySnapshotsResponse : public Response {
 public:
  TelemetrySnapshotsResponse();
  explicit TelemetrySnapshotsResponse(qint32 requestId);

  static TelemetrySnapshotsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const TelemetrySnapshotsResponse &other) const = default;
};

}  // namespace client_server_protocol
