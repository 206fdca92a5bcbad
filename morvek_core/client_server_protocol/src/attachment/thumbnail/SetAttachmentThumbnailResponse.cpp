#include "attachment/thumbnail/SetAttachmentThumbnailResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ErrorOnlyResponse.h"

namespace client_server_protocol {

SetAttachmentThumbnailResponse::SetAttachmentThumbnailResponse()
    : Response(NetworkMessageType::SetAttachmentThumbnailResponse) {}

SetAttachmentThumbnailResponse::SetAttachmentThumbnailResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(NetworkMessageType::SetAttachmentThumbnailResponse, requestId, error) {}

SetAttachmentThumbnailResponse SetAttachmentThumbnailResponse::fromArgs(const ArgList &args) {
  qint32 requestId = 0;
  ResponseError error;
  if (!client_server_protocol_impl::readErrorOnlyResponse(
          NetworkMessageType::SetAttachmentThumbnailResponse, args, &requestId, &error)) {
    return SetAttachmentThumbnailResponse();
  }
  return SetAttachmentThumbnailResponse(requestId, error);
}

ArgList SetAttachmentThumbnailResponse::toArgs() const {
  return client_server_protocol_impl::errorOnlyResponseArgs(*this);
}

QString SetAttachmentThumbnailResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
