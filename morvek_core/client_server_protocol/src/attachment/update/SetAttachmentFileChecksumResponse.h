#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of a SetAttachmentFileChecksumRequest.
class SetAttachmentFileChecksumResponse : public Response {
 public:
  SetAttachmentFileChecksumResponse();
  SetAttachmentFileChecksumResponse(qint32 requestId, const ResponseError &error);

  static SetAttachmentFileChecksumResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetAttachmentFileChecksumResponse &other) const = default;
};

}  // namespace client_server_protocol
