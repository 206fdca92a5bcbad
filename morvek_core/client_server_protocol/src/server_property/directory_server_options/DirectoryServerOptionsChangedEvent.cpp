/*
 * Carries directory server options as one byte array argument. Reading has two layers: the reader
 * takes the byte array out of the arguments, then DirectoryServerOptions decodes it. Only a
 * failure in the first layer is logged here and gives the null event.
 */
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DirectoryServerOptionsChangedEvent::DirectoryServerOptionsChangedEvent()
    : NetworkMessage(NetworkMessageType::DirectoryServerOptionsChangedEvent, true) {}

DirectoryServerOptionsChangedEvent::DirectoryServerOptionsChangedEvent(
    const DirectoryServerOptions &directoryServerOptions)
    : NetworkMessage(NetworkMessageType::DirectoryServerOptionsChangedEvent, false),
      m_directoryServerOptions(directoryServerOptions) {}

DirectoryServerOptionsChangedEvent DirectoryServerOptionsChangedEvent::fromArgs(
    const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DirectoryServerOptionsChangedEvent, args);
    return DirectoryServerOptionsChangedEvent();
  }
  // The event is non-null whatever options the decoding returns, so isNull() tells only whether
  // the outer argument was read.
  return DirectoryServerOptionsChangedEvent(DirectoryServerOptions::fromByteArray(optionsBytes));
}

ArgList DirectoryServerOptionsChangedEvent::toArgs() const {
  ArgList args;
  // The options are nested as bytes, so a change to their fields leaves the number of arguments
  // here at one.
  args.addByteArray(m_directoryServerOptions.toByteArray());
  return args;
}

QString DirectoryServerOptionsChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_directoryServerOptions.toString()"),
              m_directoryServerOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
