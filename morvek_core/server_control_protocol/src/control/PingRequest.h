#pragma once

#include <QtGlobal>

#include "control/Request.h"

namespace morvek_server_control_protocol {

// [Int32 m_requestId, Int64 m_clientTimestampUtcMillis, Int64 m_processId]: the server's
// sign of life, with the time it was made and the sending process's id.
class PingRequest : public Request {
 public:
  PingRequest();
  PingRequest(qint32 requestId, qint64 clientTimestampUtcMillis, qint64 processId);

  static PingRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // The process id is not shown.
  QString toString() const override;

  qint64 clientTimestampUtcMillis() const { return m_clientTimestampUtcMillis; }
  qint64 processId() const { return m_processId; }

  bool operator==(const PingRequest &other) const = default;

 private:
  qint64 m_clientTimestampUtcMillis = 0;
  qint64 m_processId = 0;
};

}  // namespace morvek_server_control_protocol
