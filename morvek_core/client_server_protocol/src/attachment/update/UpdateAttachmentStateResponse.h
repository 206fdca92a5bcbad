#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: the outcome of a UpdateAttachmentStateRequest.
class UpdateAttachmentStateResponse : public Response {
 public:
  UpdateAttachmentStateResponse();
  UpdateAttachmentStateResponse(qint32 requestId, const ResponseError &error);

  static UpdateAttachmentStateResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const UpdateAttachmentStateResponse &other) const = default;
};

}  // namespace client_server_protocol
