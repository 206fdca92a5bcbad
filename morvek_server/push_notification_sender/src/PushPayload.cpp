/*
 * Supplies the part that all payload kinds share: the type number, the server id and the
 * recipient.
 */
#include "PushPayload.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

PushPayload::PushPayload(PushPayloadType type, const QByteArray &serverId, qint64 recipientUserId)
    : m_type(type), m_serverId(serverId), m_recipientUserId(recipientUserId) {}

PushPayload::~PushPayload() = default;

// Two digits per byte, so the bytes 0A FF become "0aff".
QString PushPayload::serverIdText() const { return QString::fromLatin1(m_serverId.toHex()); }

QString PushPayload::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("PushPayload::toString")));
  builder.add(QStringLiteral("m_type"), QString::number(int(m_type)));
  builder.addByteArray(QStringLiteral("m_serverId"), m_serverId);
  builder.add(QStringLiteral("m_recipientUserId"), QString::number(m_recipientUserId));
  return builder.toString();
}

QJsonObject PushPayload::plainData() const {
  return {{QStringLiteral("type"), QString::number(int(m_type))},
          {QStringLiteral("serverId"), serverIdText()},
          {QStringLiteral("recipientUserId"), QString::number(m_recipientUserId)}};
}

// The qualified name switches off virtual dispatch, so a subclass's plainData is not used here.
// VoIpPushPayload::fullData depends on this to get "recipientUserId"; a virtual call would give it
// "calleeUserId" instead.
QJsonObject PushPayload::fullData() const { return PushPayload::plainData(); }
