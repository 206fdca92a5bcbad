/*
 * Reports the outcome of a deletion through its request id and error alone, with no fields of its
 * own. Reading and writing are both left to the shared action response helpers, so the item layout
 * is set there and a change to it affects this message too.
 */
#include "attachment/delete/DeleteAttachmentResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

DeleteAttachmentResponse::DeleteAttachmentResponse()
    : Response(NetworkMessageType::DeleteAttachmentResponse) {}

DeleteAttachmentResponse::DeleteAttachmentResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::DeleteAttachmentResponse, requestId, error) {}

DeleteAttachmentResponse DeleteAttachmentResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<DeleteAttachmentResponse>(args);
}

ArgList DeleteAttachmentResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString DeleteAttachmentResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
