/*
 * Builds, reads and writes a reply that has a request id and an error but no fields of its own.
 * Both directions go through the shared action response helpers, so the argument layout is set
 * there and not in this class.
 */
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredResponse::KeyFrameForScreenSharingRequiredResponse()
    : Response(NetworkMessageType::KeyFrameForScreenSharingRequiredResponse) {}

KeyFrameForScreenSharingRequiredResponse::KeyFrameForScreenSharingRequiredResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::KeyFrameForScreenSharingRequiredResponse, requestId, error) {}

KeyFrameForScreenSharingRequiredResponse KeyFrameForScreenSharingRequiredResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<
      KeyFrameForScreenSharingRequiredResponse>(args);
}

ArgList KeyFrameForScreenSharingRequiredResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString KeyFrameForScreenSharingRequiredResponse::toString() const {
  // The qualified call reaches the base text; a plain toString() would be virtual and call this
  // method again without end.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
