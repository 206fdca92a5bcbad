/*
 * Builds, reads and writes the reply to a sent frame: a request id and an error, with no frame
 * data. The shared helpers do the conversion, so a layout change there reaches the other responses
 * that use them too.
 */
#include "screen_sharing_and_remote_control/SendScreenVideoFrameResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SendScreenVideoFrameResponse::SendScreenVideoFrameResponse()
    : Response(NetworkMessageType::SendScreenVideoFrameResponse) {}

SendScreenVideoFrameResponse::SendScreenVideoFrameResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(NetworkMessageType::SendScreenVideoFrameResponse, requestId, error) {}

SendScreenVideoFrameResponse SendScreenVideoFrameResponse::fromArgs(const ArgList &args) {
  // The class is named explicitly because it can't be deduced from the argument list.
  return client_server_protocol_impl::readActionResponse<SendScreenVideoFrameResponse>(
      args);
}

ArgList SendScreenVideoFrameResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SendScreenVideoFrameResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
