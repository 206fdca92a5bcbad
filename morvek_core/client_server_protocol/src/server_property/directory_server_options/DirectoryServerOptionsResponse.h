#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "DirectoryServerOptions.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_directoryServerOptions]: the stored options as
// their BLOB.
class DirectoryServerOptionsResponse : public Response {
 public:
  DirectoryServerOptionsResponse();
  DirectoryServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                 const DirectoryServerOptions &directoryServerOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // response itself is still read.
  static DirectoryServerOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }

  bool operator==(const DirectoryServerOptionsResponse &other) const = default;

 private:
  DirectoryServerOptions m_directoryServerOptions;
};

}  // namespace client_server_protocol
