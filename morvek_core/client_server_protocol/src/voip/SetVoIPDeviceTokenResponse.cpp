/*
 * Reads, writes and prints a response that carries nothing beyond the request id and error of its
 * base class. fromArgs and toArgs therefore hand the whole job to the shared action-response
 * helpers, and toString wraps the base class's text in the class name.
 */
#include "voip/SetVoIPDeviceTokenResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetVoIPDeviceTokenResponse::SetVoIPDeviceTokenResponse()
    : Response(NetworkMessageType::SetVoIPDeviceTokenResponse) {}

SetVoIPDeviceTokenResponse::SetVoIPDeviceTokenResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetVoIPDeviceTokenResponse, requestId, error) {}

SetVoIPDeviceTokenResponse SetVoIPDeviceTokenResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetVoIPDeviceTokenResponse>(args);
}

ArgList SetVoIPDeviceTokenResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetVoIPDeviceTokenResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
