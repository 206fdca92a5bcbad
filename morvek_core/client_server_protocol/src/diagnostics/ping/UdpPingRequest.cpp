/*
 * Wraps a bare request id as a UDP ping: the class supplies the message type, and the shared
 * request-id-only helpers read, write and print it. A field added here would need its own reading
 * and writing.
 */
#include "diagnostics/ping/UdpPingRequest.h"

#include "core/MessageClassName.h"
#include "impl/RequestIdOnlyItems.h"

namespace client_server_protocol {

UdpPingRequest::UdpPingRequest() : Request(NetworkMessageType::UdpPingRequest) {}

UdpPingRequest::UdpPingRequest(qint32 requestId)
    : Request(NetworkMessageType::UdpPingRequest, requestId) {}

UdpPingRequest UdpPingRequest::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readRequestIdOnly<UdpPingRequest>(args);
}

ArgList UdpPingRequest::toArgs() const {
  return client_server_protocol_impl::requestIdOnlyArgs(*this);
}

QString UdpPingRequest::toString() const {
  return client_server_protocol_impl::requestIdOnlyText(messageClassName(), *this);
}

}  // namespace client_server_protocol
