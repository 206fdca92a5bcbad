#include "attachment/delete/DeleteAttachmentResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ErrorOnlyResponse.h"

namespace client_server_protocol {

DeleteAttachmentResponse::DeleteAttachmentResponse()
    : Response(NetworkMessageType::DeleteAttachmentResponse) {}

DeleteAttachmentResponse::DeleteAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::DeleteAttachmentResponse, requestId, error) {}

DeleteAttachmentResponse DeleteAttachmentResponse::fromArgs(const ArgList &args) {
  qint32 requestId = 0;
  ResponseError error;
  if (!client_server_protocol_impl::readErrorOnlyResponse(
          NetworkMessageType::DeleteAttachmentResponse, args, &requestId, &error)) {
    return DeleteAttachmentResponse();
  }
  return DeleteAttachmentResponse(requestId, error);
}

ArgList DeleteAttachmentResponse::toArgs() const {
  return client_server_protocol_impl::errorOnlyResponseArgs(*this);
}

QString DeleteAttachmentResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
