/*
 * Answers an AcceptCallRequest with a request id and a ResponseError. Reading and writing are left
 * to shared helpers, which EndCallResponse uses as well, so a change to the layout there affects
 * both messages.
 */
#include "call/AcceptCallResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

AcceptCallResponse::AcceptCallResponse() : Response(NetworkMessageType::AcceptCallResponse) {}

AcceptCallResponse::AcceptCallResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::AcceptCallResponse, requestId, error) {}

AcceptCallResponse AcceptCallResponse::fromArgs(const ArgList &args) {
  // The template argument makes the helper return this response type.
  return client_server_protocol_impl::readActionResponse<AcceptCallResponse>(args);
}

ArgList AcceptCallResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString AcceptCallResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
