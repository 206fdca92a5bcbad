#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_ramUseInBytesBefore, Int64 m_ramUseInBytesAfter]: the server
// process's RAM use just before and just after the storage cache was cleared. No error item.
class ClearStorageCacheResponse : public Response {
 public:
  ClearStorageCacheResponse();
  ClearStorageCacheResponse(qint32 requestId, qint64 ramUseInBytesBefore,
                            qint64 ramUseInBytesAfter);

  static ClearStorageCacheResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 ramUseInBytesBefore() const { return m_ramUseInBytesBefore; }
  qint64 ramUseInBytesAfter() const { return m_ramUseInBytesAfter; }

  bool operator==(const ClearStorageCacheResponse &other) const = default;

 private:
  qint64 m_ramUseInBytesBefore = 0;
  qint64 m_ramUseInBytesAfter = 0;
};

}  // namespace client_server_protocol
