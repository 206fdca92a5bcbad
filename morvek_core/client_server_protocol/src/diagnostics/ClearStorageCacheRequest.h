#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: clears the storage cache of the server.
class ClearStorageCacheRequest : public Request {
 public:
  ClearStorageCacheRequest();
  explicit ClearStorageCacheRequest(qint32 requestId);

  // Never the null request: a missing or mistyped request id reads as 0, and nothing is logged.
  static ClearStorageCacheRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const ClearStorageCacheRequest &other) const = default;
};

}  // namespace client_server_protocol
