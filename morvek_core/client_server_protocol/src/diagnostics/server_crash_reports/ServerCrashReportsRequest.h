#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int32 m_limit]: asks for the texts of at most m_limit crash reports, the
// newest first; none for a limit of 0 or less.
class ServerCrashReportsRequest : public Request {
 public:
  ServerCrashReportsRequest();
  ServerCrashReportsRequest(qint32 requestId, qint32 limit);

  static ServerCrashReportsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint32 limit() const { return m_limit; }

  bool operator==(const ServerCrashReportsRequest &other) const = default;

 private:
  qint32 m_limit = 0;
};

}  // namespace client_server_protocol
