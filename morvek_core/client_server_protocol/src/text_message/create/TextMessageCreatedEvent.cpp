/*
 * Wraps a newly stored text message as an event. The item form is shared through helpers in
 * client_server_protocol_impl, so this class adds just the message type and the null case.
 */
#include "text_message/create/TextMessageCreatedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/TextMessageEventForm.h"

namespace client_server_protocol {

TextMessageCreatedEvent::TextMessageCreatedEvent()
    : NetworkMessage(NetworkMessageType::TextMessageCreatedEvent, true) {}

TextMessageCreatedEvent::TextMessageCreatedEvent(const TextMessage &textMessage)
    : NetworkMessage(NetworkMessageType::TextMessageCreatedEvent, false),
      m_textMessage(textMessage) {}

TextMessageCreatedEvent TextMessageCreatedEvent::fromArgs(const ArgList &args) {
  TextMessage textMessage;
  // The helper fills the local message through the pointer and reports success by its result. On
  // false the local is dropped, so a partly read message cannot leave this method; the caller gets
  // the null event.
  if (!client_server_protocol_impl::readTextMessageEventArgs(
          args, NetworkMessageType::TextMessageCreatedEvent, &textMessage)) {
    return TextMessageCreatedEvent();
  }
  return TextMessageCreatedEvent(textMessage);
}

ArgList TextMessageCreatedEvent::toArgs() const {
  return client_server_protocol_impl::textMessageEventArgs(m_textMessage);
}

QString TextMessageCreatedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_textMessage.toString()"), m_textMessage.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
