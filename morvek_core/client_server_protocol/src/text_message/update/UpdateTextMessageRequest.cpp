/*
 * Carries an edit of one message, with its type, markup, text and properties, between a typed
 * request and six arguments. Reading goes by position, so fromArgs and toArgs have to list the
 * items in the same order and with the same widths. A failed read of any item turns the whole edit
 * into the null request, so no edit arrives with some of its values replaced by defaults.
 */
#include "text_message/update/UpdateTextMessageRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UpdateTextMessageRequest::UpdateTextMessageRequest()
    : Request(NetworkMessageType::UpdateTextMessageRequest) {}

UpdateTextMessageRequest::UpdateTextMessageRequest(qint32 requestId, qint64 textMessageId,
                                                   TextMessageType textMessageType,
                                                   TextMarkupType textMarkupType,
                                                   const QString &text,
                                                   const QByteArray &properties)
    : Request(NetworkMessageType::UpdateTextMessageRequest, requestId),
      m_textMessageId(textMessageId),
      m_textMessageType(textMessageType),
      m_textMarkupType(textMarkupType),
      m_text(text),
      m_properties(properties) {}

UpdateTextMessageRequest UpdateTextMessageRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 textMessageId = reader.read<qint64>();
  const qint16 textMessageType = reader.read<qint16>();
  const qint8 textMarkupType = reader.read<qint8>();
  const QString text = reader.read<QString>();
  // Kept as raw bytes, so damaged properties do not make the request null; they come to light only
  // when it is handled.
  const QByteArray properties = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UpdateTextMessageRequest, args);
    return UpdateTextMessageRequest();
  }
  // Type and markup become typed values only after the error check above. Neither number is
  // checked for range here.
  return UpdateTextMessageRequest(requestId, textMessageId,
                                  TextMessageType::fromInt(textMessageType),
                                  TextMarkupType::fromInt(textMarkupType), text, properties);
}

ArgList UpdateTextMessageRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_textMessageId);
  // The type takes 16 bits and the markup below only 8, matching the qint16 and qint8 reads in
  // fromArgs. Changing one side alone would make the items fail to line up.
  args.addInt16(qint16(m_textMessageType.toInt()));
  args.addInt8(qint8(m_textMarkupType.toInt()));
  args.addString(m_text);
  args.addByteArray(m_properties);
  return args;
}

QString UpdateTextMessageRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  builder.add(QStringLiteral("m_textMessageType.name()"), m_textMessageType.name());
  builder.add(QStringLiteral("m_textMarkupType.name()"), m_textMarkupType.name());
  // The text is printed in full, whereas the properties below are raw bytes and give just their
  // size.
  builder.add(QStringLiteral("m_text"), m_text);
  builder.add(QStringLiteral("m_properties.size()"), QString::number(m_properties.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
