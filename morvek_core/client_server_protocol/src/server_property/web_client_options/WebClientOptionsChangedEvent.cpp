/*
 * Turns a change of the web client options into a one-item argument list and back. The options
 * travel as a single byte array made by WebClientOptions itself, so their layout can change
 * without touching this class. A list that cannot be read becomes the null event of the default
 * constructor.
 */
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

WebClientOptionsChangedEvent::WebClientOptionsChangedEvent()
    : NetworkMessage(NetworkMessageType::WebClientOptionsChangedEvent, true) {}

WebClientOptionsChangedEvent::WebClientOptionsChangedEvent(const WebClientOptions &webClientOptions)
    : NetworkMessage(NetworkMessageType::WebClientOptionsChangedEvent, false),
      m_webClientOptions(webClientOptions) {}

WebClientOptionsChangedEvent WebClientOptionsChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::WebClientOptionsChangedEvent, args);
    return WebClientOptionsChangedEvent();
  }
  // Null options inside do not make the event null: this constructor passes false to the base
  // whatever the bytes decoded to.
  return WebClientOptionsChangedEvent(WebClientOptions::fromByteArray(optionsBytes));
}

ArgList WebClientOptionsChangedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(m_webClientOptions.toByteArray());
  return args;
}

QString WebClientOptionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("webClientOptions().toString()"), m_webClientOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
