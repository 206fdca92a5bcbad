/*
 * Gives the health request its message type and leaves reading, writing and printing to the shared
 * request-id-only helpers, as the request id is the only item. The answer's data is handled by
 * ServerHealthResponse.
 */
#include "diagnostics/server_health/ServerHealthRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

ServerHealthRequest::ServerHealthRequest() : Request(NetworkMessageType::ServerHealthRequest) {}

ServerHealthRequest::ServerHealthRequest(qint32 requestId)
    : Request(NetworkMessageType::ServerHealthRequest, requestId) {}

ServerHealthRequest ServerHealthRequest::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readRequestIdOnly<ServerHealthRequest>(args);
}

ArgList ServerHealthRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString ServerHealthRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
