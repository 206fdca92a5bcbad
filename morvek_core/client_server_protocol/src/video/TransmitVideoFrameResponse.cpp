/*
 * Converts a bare acknowledgement, holding just the request id, to and from a one-item argument
 * list. Unreadable arguments are logged and give the null response.
 */
#include "video/TransmitVideoFrameResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TransmitVideoFrameResponse::TransmitVideoFrameResponse()
    : Response(NetworkMessageType::TransmitVideoFrameResponse) {}

// Success is implied by the message itself: no error travels, so a default ResponseError is set.
TransmitVideoFrameResponse::TransmitVideoFrameResponse(qint32 requestId)
    : Response(NetworkMessageType::TransmitVideoFrameResponse, requestId, ResponseError()) {}

TransmitVideoFrameResponse TransmitVideoFrameResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TransmitVideoFrameResponse, args);
    return TransmitVideoFrameResponse();
  }
  return TransmitVideoFrameResponse(requestId);
}

ArgList TransmitVideoFrameResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString TransmitVideoFrameResponse::toString() const {
  // There are no fields of its own to add, so the text is the class name and the base part.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
