#pragma once

#include <QtGlobal>

#include "control/Response.h"

namespace morvek_server_control_protocol {

// [Int32 m_requestId, Int64 m_clientTimestampUtcMillis]: the control server's answer to a
// PingRequest, echoing its time.
class PingResponse : public Response {
 public:
  PingResponse();
  PingResponse(qint32 requestId, qint64 clientTimestampUtcMillis);

  static PingResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 clientTimestampUtcMillis() const { return m_clientTimestampUtcMillis; }

  bool operator==(const PingResponse &other) const = default;

 private:
  qint64 m_clientTimestampUtcMillis = 0;
};

}  // namespace morvek_server_control_protocol
