/*
 * Carries a set of text messages and converts it to and from an argument list, with a byte limit
 * on the written set. A set over the limit is cut in toArgs, so the response that is read back can
 * hold fewer messages than the one written.
 */
#include "text_message/sync/TextMessagesResponse.h"

#include <QDebug>

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/TextMessageSerializer.h"

namespace client_server_protocol {

TextMessagesResponse::TextMessagesResponse()
    : Response(NetworkMessageType::TextMessagesResponse) {}

TextMessagesResponse::TextMessagesResponse(qint32 requestId, const TextMessageSet &textMessages)
    : Response(NetworkMessageType::TextMessagesResponse, requestId, ResponseError()),
      m_textMessages(textMessages) {}

TextMessagesResponse TextMessagesResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The third item that toArgs writes is not read here, so a list without it is accepted too.
  const QByteArray setBytes = reader.read<QByteArray>();
  TextMessageSet textMessages;
  if (reader.hasError() || !TextMessageSerializer::fromByteArray(setBytes, &textMessages)) {
    logWrongArgs(NetworkMessageType::TextMessagesResponse, args);
    return TextMessagesResponse();
  }
  return TextMessagesResponse(requestId, textMessages);
}

ArgList TextMessagesResponse::toArgs() const {
  int writtenCount = 0;
  const QByteArray setBytes =
      TextMessageSerializer::toByteArray(m_textMessages, kMaxTextMessagesByteCount, &writtenCount);
  // writtenCount is set by the serializer call above, so this test must follow it. Of 500 messages
  // with 480 written, the log reports 20. The member set itself stays whole.
  if (writtenCount < m_textMessages.size()) {
    qWarning() << m_textMessages.size() - writtenCount
               << "TextMessages were not serialized due to buffer overflow.";
  }
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(setBytes);
  // Keeps the third place of the message filled, with an empty array.
  args.addByteArray(QByteArray());
  return args;
}

QString TextMessagesResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_textMessages.size()"), QString::number(m_textMessages.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
