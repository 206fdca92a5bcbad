#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Bool m_isTelemetryEventsEnabled]: switches telemetry events on or off.
// The server reads and copies it but serves no such request.
class SetTelemetryEventsEnabledRequest : public Request {
 public:
  SetTelemetryEventsEnabledRequest();
  SetTelemetryEventsEnabledRequest(qint32 requestId, bool isTelemetryEventsEnabled);

  static SetTelemetryEventsEnabledRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The request id is not printed.
  QString toString() const override;

  bool isTelemetryEventsEnabled() const { return m_isTelemetryEventsEnabled; }

  bool operator==(const SetTelemetryEventsEnabledRequest &other) const = default;

 private:
  bool m_isTelemetryEventsEnabled = false;
};

}  // namespace client_server_protocol
