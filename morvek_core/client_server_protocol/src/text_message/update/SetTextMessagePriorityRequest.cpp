/*
 * Carries a new priority for one message between an ArgList and a typed request, and reads the
 * matching response. Values are read in the order toArgs adds them, so a change to one method
 * needs the same change in the other. A failed read gives up the whole request: no partly filled
 * object is returned.
 */
#include "text_message/update/SetTextMessagePriorityRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SetTextMessagePriorityRequest::SetTextMessagePriorityRequest()
    : Request(NetworkMessageType::SetTextMessagePriorityRequest) {}

SetTextMessagePriorityRequest::SetTextMessagePriorityRequest(
    qint32 requestId, qint64 textMessageId, TextMessagePriority textMessagePriority)
    : Request(NetworkMessageType::SetTextMessagePriorityRequest, requestId),
      m_textMessageId(textMessageId),
      m_textMessagePriority(textMessagePriority) {}

SetTextMessagePriorityRequest SetTextMessagePriorityRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const qint8 value = reader.read<qint8>();
  // This single check after the last read stands for all three reads, so the values must not be
  // used before it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetTextMessagePriorityRequest, args);
    return SetTextMessagePriorityRequest();
  }
  // The raw number becomes a priority only once the reads have succeeded; its range is not checked
  // here but left to fromInt.
  return SetTextMessagePriorityRequest(requestId, textMessageId,
                                       TextMessagePriority::fromInt(value));
}

ArgList SetTextMessagePriorityRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // Narrowed to match the qint8 read in fromArgs, so the number has to lie in -128 to 127: 130
  // would go out as -126.
  args.addInt8(qint8(m_textMessagePriority.toInt()));
  return args;
}

QString SetTextMessagePriorityRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_textMessagePriority.name()"), m_textMessagePriority.name());
  return builder.toString();
}

SetTextMessagePriorityResponse SetTextMessagePriorityResponse::fromArgs(const ArgList &args) {
  return readArgs(args);
}

QString SetTextMessagePriorityResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
