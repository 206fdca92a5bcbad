/*
 * Carries everything needed to create a text message as seven items in a fixed order. The two type
 * fields travel as small integers and become TextMessageType and TextMarkupType only after the
 * whole list has been read. The properties pass through as raw bytes in both directions, and text
 * and ids are not validated here.
 */
#include "text_message/create/CreateTextMessageRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

CreateTextMessageRequest::CreateTextMessageRequest()
    : Request(NetworkMessageType::CreateTextMessageRequest) {}

CreateTextMessageRequest::CreateTextMessageRequest(
    qint32 requestId, qint64 roomId, qint64 parentTextMessageId, TextMessageType textMessageType,
    TextMarkupType textMarkupType, const QString &text, const QByteArray &properties)
    : Request(NetworkMessageType::CreateTextMessageRequest, requestId),
      m_roomId(roomId),
      m_parentTextMessageId(parentTextMessageId),
      m_textMessageType(textMessageType),
      m_textMarkupType(textMarkupType),
      m_text(text),
      m_properties(properties) {}

CreateTextMessageRequest CreateTextMessageRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Each item is read in its own statement because C++ does not fix the order in which function
  // arguments are evaluated; reads placed inside the constructor call could run in any order and
  // mix up the fields.
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // Room id and parent id are both Int64, so a swap here would go unnoticed by the type check.
  const qint64 parentTextMessageId = reader.read<qint64>();
  const qint16 textMessageType = reader.read<qint16>();
  const qint8 textMarkupType = reader.read<qint8>();
  const QString text = reader.read<QString>();
  const QByteArray properties = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::CreateTextMessageRequest, args);
    return CreateTextMessageRequest();
  }
  return CreateTextMessageRequest(requestId, roomId, parentTextMessageId,
                                  TextMessageType::fromInt(textMessageType),
                                  TextMarkupType::fromInt(textMarkupType), text, properties);
}

ArgList CreateTextMessageRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  args.addInt64(m_parentTextMessageId);
  // The cast narrows toInt() to the item's width, so a value must lie within -32768 to 32767 to
  // come back unchanged.
  args.addInt16(qint16(m_textMessageType.toInt()));
  // One byte here, so the markup value must lie within -128 to 127. A wider item would also need a
  // wider read in fromArgs().
  args.addInt8(qint8(m_textMarkupType.toInt()));
  args.addString(m_text);
  args.addByteArray(m_properties);
  return args;
}

QString CreateTextMessageRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_parentTextMessageId"), QString::number(m_parentTextMessageId));
  builder.add(QStringLiteral("m_textMessageType.name()"), m_textMessageType.name());
  builder.add(QStringLiteral("m_textMarkupType.name()"), m_textMarkupType.name());
  builder.add(QStringLiteral("m_text"), m_text);
  builder.add(QStringLiteral("m_properties.length()"), QString::number(m_properties.length()));
  return builder.toString();
}

}  // namespace client_server_protocol
