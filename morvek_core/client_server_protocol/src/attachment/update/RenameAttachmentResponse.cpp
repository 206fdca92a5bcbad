#include "attachment/update/RenameAttachmentResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ErrorOnlyResponse.h"

namespace client_server_protocol {

RenameAttachmentResponse::RenameAttachmentResponse()
    : Response(NetworkMessageType::RenameAttachmentResponse) {}

RenameAttachmentResponse::RenameAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::RenameAttachmentResponse, requestId, error) {}

RenameAttachmentResponse RenameAttachmentResponse::fromArgs(const ArgList &args) {
  qint32 requestId = 0;
  ResponseError error;
  if (!client_server_protocol_impl::readErrorOnlyResponse(
          NetworkMessageType::RenameAttachmentResponse, args, &requestId, &error)) {
    return RenameAttachmentResponse();
  }
  return RenameAttachmentResponse(requestId, error);
}

ArgList RenameAttachmentResponse::toArgs() const {
  return client_server_protocol_impl::errorOnlyResponseArgs(*this);
}

QString RenameAttachmentResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
