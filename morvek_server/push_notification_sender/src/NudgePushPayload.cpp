/*
 * A nudge payload is built in layers: the base class supplies kind, server and recipient,
 * plainData adds the room and sender ids, and fullData puts the title and body on top of that.
 */
#include "NudgePushPayload.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

NudgePushPayload::NudgePushPayload(const QByteArray &serverId, qint64 recipientUserId,
                                   const QString &title, const QString &body, qint64 roomId,
                                   qint64 senderUserId)
    : PushPayload(PushPayloadType::Nudge, serverId, recipientUserId),
      m_title(title),
      m_body(body),
      m_roomId(roomId),
      m_senderUserId(senderUserId) {}

// The static is built on the first call, and the returned reference stays valid after it.
const QString &NudgePushPayload::genericAlertText() {
  static const QString text = QStringLiteral("Someone is nudging you");
  return text;
}

QString NudgePushPayload::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("NudgePushPayload::toString")),
      PushPayload::toString());
  builder.add(QStringLiteral("m_title"), m_title);
  builder.add(QStringLiteral("m_body"), m_body);
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.add(QStringLiteral("m_senderUserId"), QString::number(m_senderUserId));
  return builder.toString();
}

QJsonObject NudgePushPayload::plainData() const {
  QJsonObject data = PushPayload::plainData();
  // Ids travel as decimal strings: a reader that holds JSON numbers as doubles would turn
  // 9007199254740993 into 9007199254740992.
  data.insert(QStringLiteral("roomId"), QString::number(m_roomId));
  data.insert(QStringLiteral("senderUserId"), QString::number(m_senderUserId));
  return data;
}

QJsonObject NudgePushPayload::fullData() const {
  // Starts from this class's plainData, since the base fullData would leave out both ids.
  QJsonObject data = plainData();
  data.insert(QStringLiteral("title"), m_title);
  data.insert(QStringLiteral("body"), m_body);
  return data;
}
