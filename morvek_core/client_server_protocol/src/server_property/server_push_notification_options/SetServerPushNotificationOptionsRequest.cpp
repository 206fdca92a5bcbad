/*
 * Holds the request that stores new push notification options and the response that reports the
 * outcome as an error value. In the request, fromArgs separates an intended empty setting from
 * bytes that could not be decoded, as both end up as null options. The response has no such second
 * check, because it carries no options that could overwrite stored ones.
 */
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/RefusedOptionsPayload.h"

namespace client_server_protocol {

SetServerPushNotificationOptionsRequest::SetServerPushNotificationOptionsRequest()
    : Request(NetworkMessageType::SetServerPushNotificationOptionsRequest) {}

SetServerPushNotificationOptionsRequest::SetServerPushNotificationOptionsRequest(
    qint32 requestId, const ServerPushNotificationOptions &serverPushNotificationOptions)
    : Request(NetworkMessageType::SetServerPushNotificationOptionsRequest, requestId),
      m_serverPushNotificationOptions(serverPushNotificationOptions) {}

SetServerPushNotificationOptionsRequest SetServerPushNotificationOptionsRequest::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // This stage covers only the shape of the list; what the option bytes contain is checked after
  // decoding.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetServerPushNotificationOptionsRequest, args);
    return SetServerPushNotificationOptionsRequest();
  }
  // Decoded into a local first, so that the same object can be checked against its bytes and then
  // passed on without decoding twice.
  const ServerPushNotificationOptions serverPushNotificationOptions =
      ServerPushNotificationOptions::fromByteArray(optionsBytes);
  // Null options are accepted only when optionsBytes is empty. Without this check, damaged bytes
  // would look the same to the receiver as a request to clear the setting.
  if (client_server_protocol_impl::isRefusedOptionsPayload(optionsBytes,
                                                           serverPushNotificationOptions)) {
    logWrongArgs(NetworkMessageType::SetServerPushNotificationOptionsRequest, args);
    // The id is given up as well, so no part of a refused request reaches the caller, only the
    // null state.
    return SetServerPushNotificationOptionsRequest();
  }
  return SetServerPushNotificationOptionsRequest(requestId, serverPushNotificationOptions);
}

ArgList SetServerPushNotificationOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Null options still take their place in the list, which keeps it at two elements.
  args.addByteArray(m_serverPushNotificationOptions.toByteArray());
  return args;
}

QString SetServerPushNotificationOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_serverPushNotificationOptions.toString()"),
              m_serverPushNotificationOptions.toString());
  return builder.toString();
}

SetServerPushNotificationOptionsResponse::SetServerPushNotificationOptionsResponse()
    : Response(NetworkMessageType::SetServerPushNotificationOptionsResponse) {}

SetServerPushNotificationOptionsResponse::SetServerPushNotificationOptionsResponse(
    qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetServerPushNotificationOptionsResponse, requestId, error) {}

SetServerPushNotificationOptionsResponse SetServerPushNotificationOptionsResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetServerPushNotificationOptionsResponse, args);
    return SetServerPushNotificationOptionsResponse();
  }
  // The error is unpacked only after the list has passed the check, so a malformed list never
  // reaches ResponseError.
  return SetServerPushNotificationOptionsResponse(requestId,
                                                  ResponseError::fromByteArray(errorBytes));
}

ArgList SetServerPushNotificationOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

QString SetServerPushNotificationOptionsResponse::toString() const {
  // The base class text is the whole content, since the response adds no fields.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
