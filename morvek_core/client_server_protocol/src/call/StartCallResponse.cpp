/*
 * Carries the outcome of a call request as a request id and a ResponseError. Reading and writing
 * are left to the shared action-response helpers, so a change to the item layout there reaches
 * this class too.
 */
#include "call/StartCallResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

StartCallResponse::StartCallResponse() : Response(NetworkMessageType::StartCallResponse) {}

StartCallResponse::StartCallResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::StartCallResponse, requestId, error) {}

StartCallResponse StartCallResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<StartCallResponse>(args);
}

ArgList StartCallResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString StartCallResponse::toString() const {
  // The text of Response is handed over as the base part; no field is added here.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
