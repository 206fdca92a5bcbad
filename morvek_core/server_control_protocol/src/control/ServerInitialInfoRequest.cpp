/*
 * Converts the request to and from an argument list whose sole item is the request id; the type
 * itself is not part of that list.
 */
#include "control/ServerInitialInfoRequest.h"

#include "ArgReader.h"

namespace morvek_server_control_protocol {

// Id 0 cannot clash with a real request, because nextRequestId() starts at 1.
ServerInitialInfoRequest::ServerInitialInfoRequest()
    : Request(NetworkMessageType::ServerInitialInfoRequest, true, 0) {}

ServerInitialInfoRequest::ServerInitialInfoRequest(qint32 requestId)
    : Request(NetworkMessageType::ServerInitialInfoRequest, false, requestId) {}

ServerInitialInfoRequest ServerInitialInfoRequest::fromArgs(const ArgList &args) {
  ArgReader reader(args);
  const qint32 requestId = reader.readInt32();
  // Without this check a list such as [String[x]] would produce a non-null request with an id
  // nobody sent.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerInitialInfoRequest, args);
    return ServerInitialInfoRequest();
  }
  return ServerInitialInfoRequest(requestId);
}

ArgList ServerInitialInfoRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString ServerInitialInfoRequest::toString() const {
  return bracketedText(QStringLiteral("m_requestId=%1").arg(requestId()));
}

}  // namespace morvek_server_control_protocol
