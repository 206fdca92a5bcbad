#include "attachment/update/RenameAttachmentResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

RenameAttachmentResponse::RenameAttachmentResponse()
    : Response(NetworkMessageType::RenameAttachmentResponse) {}

RenameAttachmentResponse::RenameAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::RenameAttachmentResponse, requestId, error) {}

RenameAttachmentResponse RenameAttachmentResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<RenameAttachmentResponse>(args);
}

ArgList RenameAttachmentResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString RenameAttachmentResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
