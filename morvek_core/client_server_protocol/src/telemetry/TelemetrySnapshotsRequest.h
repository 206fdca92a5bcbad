#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_maxSnapshotsCount]: asks for telemetry snapshots. The server
// reads and copies it but serves no such request.
class TelemetrySnapshotsRequest : public Request {
 public:
  TelemetrySnapshotsRequest();
  TelemetrySnapshotsRequest(qint32 requestId, qint32 maxSnapshotsCount);

  static TelemetrySnapshotsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint32 maxSnapshotsCount() const { return m_maxSnapshotsCount; }

  bool operator==(const TelemetrySnapshotsRequest &other) const = default;

 private:
  qint32 m_maxSnapshotsCount = 0;
};

}  // namespace client_server_protocol
