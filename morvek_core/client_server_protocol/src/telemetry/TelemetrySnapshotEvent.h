#pragma once

#include <QString>

#include "ArgList.h"
#include "TelemetrySnapshot.h"
#include "core/NetworkMessage.h"

namespace client_server_protocol {

// [ByteArray m_telemetrySnapshot]: one telemetry sample. The server reads and copies it but
// neither sends it nor acts on it.
class TelemetrySnapshotEvent : public NetworkMessage {
 public:
  TelemetrySnapshotEvent();
  explicit TelemetrySnapshotEvent(const TelemetrySnapshot &telemetrySnapshot);

  // Snapshot bytes that do not decode give a count of 0 (the snapshot reader logs why); only a
  // missing or mistyped item fails the event.
  static TelemetrySnapshotEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const TelemetrySnapshot &telemetrySnapshot() const { return m_telemetrySnapshot; }

  bool operator==(const TelemetrySnapshotEvent &other) const = default;

 private:
  TelemetrySnapshot m_telemetrySnapshot;
};

}  // namespace client_server_protocol
