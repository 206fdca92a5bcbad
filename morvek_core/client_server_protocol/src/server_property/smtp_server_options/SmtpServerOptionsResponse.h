#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "SmtpServerOptions.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error, ByteArray m_smtpServerOptions]: the stored options as
// their BLOB.
class SmtpServerOptionsResponse : public Response {
 public:
  SmtpServerOptionsResponse();
  SmtpServerOptionsResponse(qint32 requestId, const ResponseError &error,
                            const SmtpServerOptions &smtpServerOptions);

  // Bytes that are no valid BLOB give null options after the payload's own log line; the
  // response itself is still read.
  static SmtpServerOptionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const SmtpServerOptions &smtpServerOptions() const { return m_smtpServerOptions; }

  bool operator==(const SmtpServerOptionsResponse &other) const = default;

 private:
  SmtpServerOptions m_smtpServerOptions;
};

}  // namespace client_server_protocol
