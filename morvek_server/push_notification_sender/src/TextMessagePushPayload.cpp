/*
 * Carries a text message notification in two forms that grow from each other. plainData extends
 * the base keys with the ids of the room and the message, and fullData extends plainData with the
 * title and body, so the full form contains everything in the plain one.
 */
#include "TextMessagePushPayload.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

TextMessagePushPayload::TextMessagePushPayload(const QByteArray &serverId, qint64 recipientUserId,
                                               const QString &title, const QString &body,
                                               qint64 roomId, qint64 textMessageId)
    : PushPayload(PushPayloadType::TextMessage, serverId, recipientUserId),
      m_title(title),
      m_body(body),
      m_roomId(roomId),
      m_textMessageId(textMessageId) {}

const QString &TextMessagePushPayload::genericAlertText() {
  static const QString text = QStringLiteral("You have a new message");
  return text;
}

QString TextMessagePushPayload::toString() const {
  ToStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(
                              QStringLiteral("TextMessagePushPayload::toString")),
                          PushPayload::toString());
  builder.add(QStringLiteral("m_title"), m_title);
  builder.add(QStringLiteral("m_body"), m_body);
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_textMessageId"), QString::number(m_textMessageId));
  return builder.toString();
}

// For room 12 and message 345 this adds "roomId": "12" and "textMessageId": "345" to the three
// base keys. No title or body may be added here, because this form is sent unencrypted.
QJsonObject TextMessagePushPayload::plainData() const {
  QJsonObject data = PushPayload::plainData();
  data.insert(QStringLiteral("roomId"), QString::number(m_roomId));
  data.insert(QStringLiteral("textMessageId"), QString::number(m_textMessageId));
  return data;
}

QJsonObject TextMessagePushPayload::fullData() const {
  // Going through plainData keeps the two forms in step: an id added there reaches the full form
  // too.
  QJsonObject data = plainData();
  data.insert(QStringLiteral("title"), m_title);
  data.insert(QStringLiteral("body"), m_body);
  return data;
}
