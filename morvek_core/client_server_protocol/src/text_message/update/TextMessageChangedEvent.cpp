/*
 * Builds, reads and prints the event that carries a changed message. Both directions of the
 * argument form are handed to shared helpers in client_server_protocol_impl, so a change to that
 * form belongs there and not here.
 */
#include "text_message/update/TextMessageChangedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/TextMessageEventForm.h"

namespace client_server_protocol {

TextMessageChangedEvent::TextMessageChangedEvent()
    : NetworkMessage(NetworkMessageType::TextMessageChangedEvent, true) {}

// The null flag is false whatever the message holds, so an event built from a null message is
// still not the null event.
TextMessageChangedEvent::TextMessageChangedEvent(const TextMessage &textMessage)
    : NetworkMessage(NetworkMessageType::TextMessageChangedEvent, false),
      m_textMessage(textMessage) {}

TextMessageChangedEvent TextMessageChangedEvent::fromArgs(const ArgList &args) {
  TextMessage textMessage;
  if (!client_server_protocol_impl::readTextMessageEventArgs(
          args, NetworkMessageType::TextMessageChangedEvent, &textMessage)) {
    // On failure the local message is dropped, so nothing the helper may have put in it gets out.
    return TextMessageChangedEvent();
  }
  return TextMessageChangedEvent(textMessage);
}

ArgList TextMessageChangedEvent::toArgs() const {
  return client_server_protocol_impl::textMessageEventArgs(m_textMessage);
}

QString TextMessageChangedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_textMessage.toString()"), m_textMessage.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
