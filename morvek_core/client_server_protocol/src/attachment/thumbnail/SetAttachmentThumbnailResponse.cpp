#include "attachment/thumbnail/SetAttachmentThumbnailResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetAttachmentThumbnailResponse::SetAttachmentThumbnailResponse()
    : Response(NetworkMessageType::SetAttachmentThumbnailResponse) {}

SetAttachmentThumbnailResponse::SetAttachmentThumbnailResponse(qint32 requestId,
                                                               const ResponseError &error)
    : Response(NetworkMessageType::SetAttachmentThumbnailResponse, requestId, error) {}

SetAttachmentThumbnailResponse SetAttachmentThumbnailResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetAttachmentThumbnailResponse>(args);
}

ArgList SetAttachmentThumbnailResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetAttachmentThumbnailResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
