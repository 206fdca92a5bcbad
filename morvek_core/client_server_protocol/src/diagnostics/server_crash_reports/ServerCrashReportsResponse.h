#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, StringList m_crashReports]: one text per crash report file, its path then
// its content. No error item. The text form shows only how many texts there are: a report may
// hold anything the crashed process had in memory.
class ServerCrashReportsResponse : public Response {
 public:
  ServerCrashReportsResponse();
  ServerCrashReportsResponse(qint32 requestId, const QStringList &crashReports);

  static ServerCrashReportsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QStringList &crashReports() const { return m_crashReports; }

  bool operator==(const ServerCrashReportsResponse &other) const = default;

 private:
  QStringList m_crashReports;
};

}  // namespace client_server_protocol
