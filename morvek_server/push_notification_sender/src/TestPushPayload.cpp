/*
 * A test push adds no ids of its own, so the base plainData serves unchanged and only fullData is
 * extended, with the title and body.
 */
#include "TestPushPayload.h"

#include "StringUtil.h"
#include "ToStringBuilder.h"

TestPushPayload::TestPushPayload(const QByteArray &serverId, qint64 recipientUserId,
                                 const QString &title, const QString &body)
    : PushPayload(PushPayloadType::Test, serverId, recipientUserId), m_title(title), m_body(body) {}

const QString &TestPushPayload::genericAlertText() {
  static const QString text = QStringLiteral("Test Push Notification");
  return text;
}

QString TestPushPayload::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TestPushPayload::toString")),
      PushPayload::toString());
  builder.add(QStringLiteral("m_title"), m_title);
  builder.add(QStringLiteral("m_body"), m_body);
  return builder.toString();
}

QJsonObject TestPushPayload::fullData() const {
  // The base call yields "type", "serverId" and "recipientUserId"; with the two texts the result
  // has five keys. A key later added in a plainData override here would not appear, as the base
  // ignores overrides.
  QJsonObject data = PushPayload::fullData();
  data.insert(QStringLiteral("title"), m_title);
  data.insert(QStringLiteral("body"), m_body);
  return data;
}
