#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of a RenameAttachmentRequest.
class RenameAttachmentResponse : public Response {
 public:
  RenameAttachmentResponse();
  RenameAttachmentResponse(qint32 requestId, const ResponseError &error);

  static RenameAttachmentResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const RenameAttachmentResponse &other) const = default;
};

}  // namespace client_server_protocol
