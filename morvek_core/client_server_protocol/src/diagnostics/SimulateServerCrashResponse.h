#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers SimulateServerCrashRequest when the process still
// runs.
class SimulateServerCrashResponse : public Response {
 public:
  SimulateServerCrashResponse();
  SimulateServerCrashResponse(qint32 requestId, const ResponseError &error);

  static SimulateServerCrashResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SimulateServerCrashResponse &other) const = default;
};

}  // namespace client_server_protocol
