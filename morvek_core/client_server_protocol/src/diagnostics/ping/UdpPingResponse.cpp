/*
 * Carries a request id and an error as the answer to a UDP ping. The shared action-response
 * helpers read and write the items, and the text form is the base class text under this class's
 * name.
 */
#include "diagnostics/ping/UdpPingResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

UdpPingResponse::UdpPingResponse() : Response(NetworkMessageType::UdpPingResponse) {}

UdpPingResponse::UdpPingResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::UdpPingResponse, requestId, error) {}

UdpPingResponse UdpPingResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<UdpPingResponse>(args);
}

ArgList UdpPingResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString UdpPingResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
