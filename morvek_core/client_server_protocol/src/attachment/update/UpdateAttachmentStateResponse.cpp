#include "attachment/update/UpdateAttachmentStateResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ErrorOnlyResponse.h"

namespace client_server_protocol {

UpdateAttachmentStateResponse::UpdateAttachmentStateResponse()
    : Response(NetworkMessageType::UpdateAttachmentStateResponse) {}

UpdateAttachmentStateResponse::UpdateAttachmentStateResponse(qint32 requestId,
                                                             const ResponseError &error)
    : Response(NetworkMessageType::UpdateAttachmentStateResponse, requestId, error) {}

UpdateAttachmentStateResponse UpdateAttachmentStateResponse::fromArgs(const ArgList &args) {
  qint32 requestId = 0;
  ResponseError error;
  if (!client_server_protocol_impl::readErrorOnlyResponse(
          NetworkMessageType::UpdateAttachmentStateResponse, args, &requestId, &error)) {
    return UpdateAttachmentStateResponse();
  }
  return UpdateAttachmentStateResponse(requestId, error);
}

ArgList UpdateAttachmentStateResponse::toArgs() const {
  return client_server_protocol_impl::errorOnlyResponseArgs(*this);
}

QString UpdateAttachmentStateResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
