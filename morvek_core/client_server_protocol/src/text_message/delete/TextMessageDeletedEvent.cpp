/*
 * Tells a receiver that a text message is gone by sending its id as a single Int64 item. The
 * message's content is not included, so the receiver has to find its own copy by that id.
 */
#include "text_message/delete/TextMessageDeletedEvent.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

TextMessageDeletedEvent::TextMessageDeletedEvent()
    : NetworkMessage(NetworkMessageType::TextMessageDeletedEvent, true) {}

TextMessageDeletedEvent::TextMessageDeletedEvent(qint64 textMessageId)
    : NetworkMessage(NetworkMessageType::TextMessageDeletedEvent, false),
      m_textMessageId(textMessageId) {}

TextMessageDeletedEvent TextMessageDeletedEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 textMessageId = reader.read<qint64>();
  // Must come before the id is used: a list without a readable Int64 ends in the null event, so no
  // deletion is reported for an id that was not received.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TextMessageDeletedEvent, args);
    return TextMessageDeletedEvent();
  }
  return TextMessageDeletedEvent(textMessageId);
}

ArgList TextMessageDeletedEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_textMessageId);
  return args;
}

QString TextMessageDeletedEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  return builder.toString();
}

}  // namespace client_server_protocol
