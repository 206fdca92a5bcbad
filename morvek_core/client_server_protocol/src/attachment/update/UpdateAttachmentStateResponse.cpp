#include "attachment/update/UpdateAttachmentStateResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

UpdateAttachmentStateResponse::UpdateAttachmentStateResponse()
    : Response(NetworkMessageType::UpdateAttachmentStateResponse) {}

UpdateAttachmentStateResponse::UpdateAttachmentStateResponse(qint32 requestId,
                                                             const ResponseError &error)
    : Response(NetworkMessageType::UpdateAttachmentStateResponse, requestId, error) {}

UpdateAttachmentStateResponse UpdateAttachmentStateResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<UpdateAttachmentStateResponse>(args);
}

ArgList UpdateAttachmentStateResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString UpdateAttachmentStateResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
