/*
 * Carries a request id and nothing else. fromArgs() and toArgs() mirror each other over the single
 * Int32 item, so a change to one needs the same change to the other.
 */
#include "server_property/web_client_options/WebClientOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

WebClientOptionsRequest::WebClientOptionsRequest()
    : Request(NetworkMessageType::WebClientOptionsRequest) {}

WebClientOptionsRequest::WebClientOptionsRequest(qint32 requestId)
    : Request(NetworkMessageType::WebClientOptionsRequest, requestId) {}

WebClientOptionsRequest WebClientOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // On failure the value read is dropped and the null request is returned after logging. No
  // exception or error code reports this, so the caller has to look at the request itself.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::WebClientOptionsRequest, args);
    return WebClientOptionsRequest();
  }
  return WebClientOptionsRequest(requestId);
}

ArgList WebClientOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString WebClientOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
