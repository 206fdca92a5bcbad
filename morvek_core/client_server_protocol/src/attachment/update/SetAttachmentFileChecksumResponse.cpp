#include "attachment/update/SetAttachmentFileChecksumResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetAttachmentFileChecksumResponse::SetAttachmentFileChecksumResponse()
    : Response(NetworkMessageType::SetAttachmentFileChecksumResponse) {}

SetAttachmentFileChecksumResponse::SetAttachmentFileChecksumResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(NetworkMessageType::SetAttachmentFileChecksumResponse, requestId, error) {}

SetAttachmentFileChecksumResponse SetAttachmentFileChecksumResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetAttachmentFileChecksumResponse>(args);
}

ArgList SetAttachmentFileChecksumResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetAttachmentFileChecksumResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
