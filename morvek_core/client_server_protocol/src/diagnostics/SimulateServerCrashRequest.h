#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_crashThreadType]: makes the server crash, to exercise its crash
// reports. Crash thread type 0 crashes the thread that handles requests, 1 a worker thread
// started for it; any other value crashes nothing.
class SimulateServerCrashRequest : public Request {
 public:
  SimulateServerCrashRequest();
  SimulateServerCrashRequest(qint32 requestId, qint8 crashThreadType);

  // Never the null request: a missing or mistyped item reads as 0, and nothing is logged.
  static SimulateServerCrashRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint8 crashThreadType() const { return m_crashThreadType; }

  bool operator==(const SimulateServerCrashRequest &other) const = default;

 private:
  qint8 m_crashThreadType = 0;
};

}  // namespace client_server_protocol
