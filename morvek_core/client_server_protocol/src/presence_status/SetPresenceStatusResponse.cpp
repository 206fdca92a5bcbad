/*
 * Reports the outcome of a presence status change as a request id and an error. The shared action
 * response helpers do the reading and the writing, so a change to them reaches this message too.
 */
#include "presence_status/SetPresenceStatusResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetPresenceStatusResponse::SetPresenceStatusResponse()
    : Response(NetworkMessageType::SetPresenceStatusResponse) {}

SetPresenceStatusResponse::SetPresenceStatusResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetPresenceStatusResponse, requestId, error) {}

SetPresenceStatusResponse SetPresenceStatusResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetPresenceStatusResponse>(args);
}

ArgList SetPresenceStatusResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetPresenceStatusResponse::toString() const {
  // The qualified call skips virtual dispatch; a plain toString() here would call this override
  // again without end.
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
