/*
 * Builds and reads a request whose whole content is its id. toArgs writes that one item and
 * fromArgs reads it back, returning the default request after logging when the item does not read.
 */
#include "push_notifications/FirebaseOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

FirebaseOptionsRequest::FirebaseOptionsRequest()
    : Request(NetworkMessageType::FirebaseOptionsRequest) {}

FirebaseOptionsRequest::FirebaseOptionsRequest(qint32 requestId)
    : Request(NetworkMessageType::FirebaseOptionsRequest, requestId) {}

FirebaseOptionsRequest FirebaseOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Without this check a failed read would still produce a request, carrying an id that the sender
  // never gave.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::FirebaseOptionsRequest, args);
    return FirebaseOptionsRequest();
  }
  return FirebaseOptionsRequest(requestId);
}

ArgList FirebaseOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString FirebaseOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
