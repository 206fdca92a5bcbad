#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "WebClientOptions.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_webClientOptions]: the stored options as their
// BLOB.
class WebClientOptionsResponse : public Response {
 public:
  WebClientOptionsResponse();
  WebClientOptionsResponse(qint32 requestId, const ResponseError &error,
                           const WebClientOptions &webClientOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // response itself is still read.
  static WebClientOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const WebClientOptions &webClientOptions() const { return m_webClientOptions; }

  bool operator==(const WebClientOptionsResponse &other) const = default;

 private:
  WebClientOptions m_webClientOptions;
};

}  // namespace client_server_protocol
