/*
 * Answers an EndCallRequest with a request id and a ResponseError. It adds no items of its own:
 * the shared helpers handle the argument list in both directions, and the text comes from the base
 * class.
 */
#include "call/EndCallResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

EndCallResponse::EndCallResponse() : Response(NetworkMessageType::EndCallResponse) {}

EndCallResponse::EndCallResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::EndCallResponse, requestId, error) {}

EndCallResponse EndCallResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<EndCallResponse>(args);
}

ArgList EndCallResponse::toArgs() const {
  // Must stay paired with readActionResponse, which has to understand the list built here.
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString EndCallResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
