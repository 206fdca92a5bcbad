/*
 * Carries a key as the single byte array item of a message, written by toArgs and read back by
 * fromArgs. Bytes that cannot be read give a null message with an empty key.
 */
#include "UdpCryptKeyChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UdpCryptKeyChangedEvent::UdpCryptKeyChangedEvent()
    : NetworkMessage(NetworkMessageType::UdpCryptKeyChangedEvent, true) {}

UdpCryptKeyChangedEvent::UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey)
    : NetworkMessage(NetworkMessageType::UdpCryptKeyChangedEvent, false),
      m_udpCryptKey(udpCryptKey) {}

UdpCryptKeyChangedEvent UdpCryptKeyChangedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const QByteArray key = reader.read<QByteArray>();
  // No length rule is applied here: a key that was read is passed on as it is.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UdpCryptKeyChangedEvent, args);
    return UdpCryptKeyChangedEvent();
  }
  return UdpCryptKeyChangedEvent(key);
}

ArgList UdpCryptKeyChangedEvent::toArgs() const {
  ArgList args;
  args.addByteArray(m_udpCryptKey);
  return args;
}

QString UdpCryptKeyChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  // Printing the size instead of the bytes keeps the key out of whatever the text is written to.
  builder.add(QStringLiteral("m_udpCryptKey.size()"), QString::number(m_udpCryptKey.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
