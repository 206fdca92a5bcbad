#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

MoveAttachmentToAnotherTextMessageResponse::MoveAttachmentToAnotherTextMessageResponse()
    : Response(NetworkMessageType::MoveAttachmentToAnotherTextMessageResponse) {}

MoveAttachmentToAnotherTextMessageResponse::MoveAttachmentToAnotherTextMessageResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::MoveAttachmentToAnotherTextMessageResponse, requestId, error) {}

MoveAttachmentToAnotherTextMessageResponse MoveAttachmentToAnotherTextMessageResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<MoveAttachmentToAnotherTextMessageResponse>(
      args);
}

ArgList MoveAttachmentToAnotherTextMessageResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString MoveAttachmentToAnotherTextMessageResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
