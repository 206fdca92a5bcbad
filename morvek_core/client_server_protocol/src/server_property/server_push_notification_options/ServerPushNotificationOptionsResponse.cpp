/*
 * Carries the answer to a push notification options request as three elements: id, packed error,
 * packed options. A wrong list shape makes the whole response null, whereas the contents of the
 * byte arrays are left to the fromByteArray functions of the two types. Either way the caller gets
 * an object, so it should look at the null state and the error before relying on the options.
 */
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ServerPushNotificationOptionsResponse::ServerPushNotificationOptionsResponse()
    : Response(NetworkMessageType::ServerPushNotificationOptionsResponse) {}

ServerPushNotificationOptionsResponse::ServerPushNotificationOptionsResponse(
    qint32 requestId, const ResponseError &error,
    const ServerPushNotificationOptions &serverPushNotificationOptions)
    : Response(NetworkMessageType::ServerPushNotificationOptionsResponse, requestId, error),
      m_serverPushNotificationOptions(serverPushNotificationOptions) {}

ServerPushNotificationOptionsResponse ServerPushNotificationOptionsResponse::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The error and the options are both byte arrays, so the reader cannot notice if they are
  // swapped; only the order shared with toArgs keeps them apart.
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerPushNotificationOptionsResponse, args);
    // The id is dropped along with the rest, so this result cannot be matched to its request by
    // id.
    return ServerPushNotificationOptionsResponse();
  }
  return ServerPushNotificationOptionsResponse(
      requestId, ResponseError::fromByteArray(errorBytes),
      ServerPushNotificationOptions::fromByteArray(optionsBytes));
}

ArgList ServerPushNotificationOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  // Written even when an error is set, since fromArgs expects three elements.
  args.addByteArray(m_serverPushNotificationOptions.toByteArray());
  return args;
}

QString ServerPushNotificationOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_serverPushNotificationOptions.toString()"),
              m_serverPushNotificationOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
