#include "attachment/update/SetAttachmentFileChecksumResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ErrorOnlyResponse.h"

namespace client_server_protocol {

SetAttachmentFileChecksumResponse::SetAttachmentFileChecksumResponse()
    : Response(NetworkMessageType::SetAttachmentFileChecksumResponse) {}

SetAttachmentFileChecksumResponse::SetAttachmentFileChecksumResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(NetworkMessageType::SetAttachmentFileChecksumResponse, requestId, error) {}

SetAttachmentFileChecksumResponse SetAttachmentFileChecksumResponse::fromArgs(const ArgList &args) {
  qint32 requestId = 0;
  ResponseError error;
  if (!client_server_protocol_impl::readErrorOnlyResponse(
          NetworkMessageType::SetAttachmentFileChecksumResponse, args, &requestId, &error)) {
    return SetAttachmentFileChecksumResponse();
  }
  return SetAttachmentFileChecksumResponse(requestId, error);
}

ArgList SetAttachmentFileChecksumResponse::toArgs() const {
  return client_server_protocol_impl::errorOnlyResponseArgs(*this);
}

QString SetAttachmentFileChecksumResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
