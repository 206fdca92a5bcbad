/*
 * Declares a request that holds no data beyond its base class.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: deletes every crash report of the server.
class DeleteServerCrashReportsRequest : public Request {
 public:
  DeleteServerCrashReportsRequest();
  explicit DeleteServerCrashReportsRequest(qint32 requestId);

  static DeleteServerCrashReportsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no fields declared here, the defaulted comparison comes down to that of Request; a field
  // added later would be included automatically.
  bool operator==(const DeleteServerCrashReportsRequest &other) const = default;
};

}  // namespace client_server_protocol
