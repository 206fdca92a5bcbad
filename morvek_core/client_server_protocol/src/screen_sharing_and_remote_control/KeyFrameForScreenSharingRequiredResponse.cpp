#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/OutcomeOnlyResponse.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredResponse::KeyFrameForScreenSharingRequiredResponse()
    : Response(NetworkMessageType::KeyFrameForScreenSharingRequiredResponse) {}

KeyFrameForScreenSharingRequiredResponse::KeyFrameForScreenSharingRequiredResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::KeyFrameForScreenSharingRequiredResponse, requestId, error) {}

KeyFrameForScreenSharingRequiredResponse KeyFrameForScreenSharingRequiredResponse::fromArgs(
    const ArgList &args) {
  return client_server_protocol_impl::outcomeOnlyResponseFromArgs<
      KeyFrameForScreenSharingRequiredResponse>(args);
}

ArgList KeyFrameForScreenSharingRequiredResponse::toArgs() const {
  return client_server_protocol_impl::outcomeOnlyResponseArgs(*this);
}

QString KeyFrameForScreenSharingRequiredResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
