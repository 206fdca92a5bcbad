/*
 * Reports the outcome of setting the idle state as a request id and an error, with no data of its
 * own. Reading and writing are left to the shared action response helpers.
 */
#include "presence_status/SetIdleStateResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetIdleStateResponse::SetIdleStateResponse() : Response(NetworkMessageType::SetIdleStateResponse) {}

SetIdleStateResponse::SetIdleStateResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetIdleStateResponse, requestId, error) {}

SetIdleStateResponse SetIdleStateResponse::fromArgs(const ArgList &args) {
  // The response type is spelled out because the template cannot deduce it from the argument list.
  return client_server_protocol_impl::readActionResponse<SetIdleStateResponse>(args);
}

ArgList SetIdleStateResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetIdleStateResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
