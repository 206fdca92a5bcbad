/*
 * Describes an incoming call in two forms that, unlike those of the other payloads, do not build
 * on each other. The plain form names the callee under its own key, while the full form starts
 * from the base keys and repeats the call's details under prefixed keys.
 */
#include "VoIpPushPayload.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

VoIpPushPayload::VoIpPushPayload(const QByteArray &serverId, qint64 recipientUserId,
                                 const QString &callerUserName, qint64 callerUserId, qint64 roomId)
    : PushPayload(PushPayloadType::VoIpCall, serverId, recipientUserId),
      m_callerUserName(callerUserName),
      m_callerUserId(callerUserId),
      m_roomId(roomId) {}

QString VoIpPushPayload::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("VoIpPushPayload::toString")),
      PushPayload::toString());
  builder.add(QStringLiteral("m_callerUserName"), m_callerUserName);
  builder.add(QStringLiteral("m_callerUserId"), QString::number(m_callerUserId));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

// Leaves out the base call because that would add "recipientUserId" beside "calleeUserId" for the
// same user.
QJsonObject VoIpPushPayload::plainData() const {
  return {{QStringLiteral("type"), QString::number(int(type()))},
          {QStringLiteral("serverId"), serverIdText()},
          {QStringLiteral("callerUserId"), QString::number(m_callerUserId)},
          {QStringLiteral("calleeUserId"), QString::number(recipientUserId())},
          {QStringLiteral("roomId"), QString::number(m_roomId)}};
}

QJsonObject VoIpPushPayload::fullData() const {
  QJsonObject data = PushPayload::fullData();
  // The dot is part of the key: insert makes a flat entry, not a nested "callkit" object. With
  // caller 7, callee 9 and room 3, the ids go as "7", "9" and "3".
  data.insert(QStringLiteral("callkit.messageType"), QStringLiteral("incoming-call"));
  data.insert(QStringLiteral("callkit.serverId"), serverIdText());
  data.insert(QStringLiteral("callkit.callerUserId"), QString::number(m_callerUserId));
  data.insert(QStringLiteral("callkit.calleeUserId"), QString::number(recipientUserId()));
  data.insert(QStringLiteral("callkit.roomId"), QString::number(m_roomId));
  // An unknown name leaves the key out, so a reader must expect it to be absent.
  if (!m_callerUserName.isEmpty()) {
    data.insert(QStringLiteral("callkit.callerUserName"), m_callerUserName);
  }
  return data;
}
