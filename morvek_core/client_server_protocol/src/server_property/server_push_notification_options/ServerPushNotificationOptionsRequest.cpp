/*
 * Converts the request for the push notification options to and from an argument list with one
 * Int32, the request id. Nothing else is sent, so the reader's error check is the only validation.
 * When it fails, the arguments are logged and a null request is returned.
 */
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ServerPushNotificationOptionsRequest::ServerPushNotificationOptionsRequest()
    : Request(NetworkMessageType::ServerPushNotificationOptionsRequest) {}

ServerPushNotificationOptionsRequest::ServerPushNotificationOptionsRequest(qint32 requestId)
    : Request(NetworkMessageType::ServerPushNotificationOptionsRequest, requestId) {}

ServerPushNotificationOptionsRequest ServerPushNotificationOptionsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The check must come before requestId is used, because a failed read leaves no id that belongs
  // to a real request.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerPushNotificationOptionsRequest, args);
    return ServerPushNotificationOptionsRequest();
  }
  return ServerPushNotificationOptionsRequest(requestId);
}

ArgList ServerPushNotificationOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString ServerPushNotificationOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // The null flag is printed next to the id so that a request rejected by fromArgs can be told
  // from one that was read.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
