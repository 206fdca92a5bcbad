/*
 * Converts the request that changes a message's type to and from its three arguments, and does the
 * same reading job for its response. The type travels as a 16-bit number and is shown by name in
 * toString. Unreadable arguments lead to logWrongArgs and the null request instead of an exception
 * from this code.
 */
#include "text_message/update/SetTextMessageTypeRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetTextMessageTypeRequest::SetTextMessageTypeRequest()
    : Request(NetworkMessageType::SetTextMessageTypeRequest) {}

SetTextMessageTypeRequest::SetTextMessageTypeRequest(qint32 requestId, qint64 textMessageId,
                                                     TextMessageType textMessageType)
    : Request(NetworkMessageType::SetTextMessageTypeRequest, requestId),
      m_textMessageId(textMessageId),
      m_textMessageType(textMessageType) {}

SetTextMessageTypeRequest SetTextMessageTypeRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const qint16 value = reader.read<qint16>();
  // Checked before the number is turned into a type, so that a failed read cannot end up as a real
  // change of type.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetTextMessageTypeRequest, args);
    return SetTextMessageTypeRequest();
  }
  // The number is passed on as read; what an unknown one becomes is decided by fromInt.
  return SetTextMessageTypeRequest(requestId, textMessageId, TextMessageType::fromInt(value));
}

ArgList SetTextMessageTypeRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // The width must stay the same as in fromArgs, which reads a qint16. Numbers outside -32768 to
  // 32767 would change on the way: 40000 would go out as -25536.
  args.addInt16(qint16(m_textMessageType.toInt()));
  return args;
}

QString SetTextMessageTypeRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_textMessageType.name()"), m_textMessageType.name());
  return builder.toString();
}

SetTextMessageTypeResponse SetTextMessageTypeResponse::fromArgs(const ArgList &args) {
  return readArgs(args);
}

QString SetTextMessageTypeResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
