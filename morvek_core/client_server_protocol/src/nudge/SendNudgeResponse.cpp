/*
 * Implements the answer to a nudge request, which carries a request id and an error and nothing
 * more. Conversion both ways is left to the shared action-response helpers, so the argument layout
 * is changed there and not here.
 */
#include "nudge/SendNudgeResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SendNudgeResponse::SendNudgeResponse() : Response(NetworkMessageType::SendNudgeResponse) {}

SendNudgeResponse::SendNudgeResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SendNudgeResponse, requestId, error) {}

SendNudgeResponse SendNudgeResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SendNudgeResponse>(args);
}

ArgList SendNudgeResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SendNudgeResponse::toString() const {
  // Response::toString() supplies the whole content; nothing is added to the builder.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
