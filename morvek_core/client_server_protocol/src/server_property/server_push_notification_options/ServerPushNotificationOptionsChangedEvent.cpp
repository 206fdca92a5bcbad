/*
 * Announces changed push notification options as an event with one byte array and no request id.
 * The null state lives only in the object: fromArgs sets it by returning the default-constructed
 * event when the list has the wrong shape, and toArgs does not write it.
 */
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The second base argument is the null flag; it is true here and false in the constructor that
// takes options.
ServerPushNotificationOptionsChangedEvent::ServerPushNotificationOptionsChangedEvent()
    : NetworkMessage(NetworkMessageType::ServerPushNotificationOptionsChangedEvent, true) {}

ServerPushNotificationOptionsChangedEvent::ServerPushNotificationOptionsChangedEvent(
    const ServerPushNotificationOptions &serverPushNotificationOptions)
    : NetworkMessage(NetworkMessageType::ServerPushNotificationOptionsChangedEvent, false),
      m_serverPushNotificationOptions(serverPushNotificationOptions) {}

ServerPushNotificationOptionsChangedEvent ServerPushNotificationOptionsChangedEvent::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerPushNotificationOptionsChangedEvent, args);
    return ServerPushNotificationOptionsChangedEvent();
  }
  // The event is not null even if the options in it are, so a receiver has to check the two
  // separately.
  return ServerPushNotificationOptionsChangedEvent(
      ServerPushNotificationOptions::fromByteArray(optionsBytes));
}

ArgList ServerPushNotificationOptionsChangedEvent::toArgs() const {
  // isNull() is not consulted, so a null event gives a list of the same shape as a real one and
  // would be read back as not null.
  ArgList args;
  args.addByteArray(m_serverPushNotificationOptions.toByteArray());
  return args;
}

QString ServerPushNotificationOptionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_serverPushNotificationOptions.toString()"),
              m_serverPushNotificationOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
