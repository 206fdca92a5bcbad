#pragma once

#include "PushPayload.h"

// A test notification; its title and body travel only in fullData.
class TestPushPayload : public PushPayload {
 public:
  TestPushPayload(const QByteArray &serverId, qint64 recipientUserId, const QString &title,
                  const QString &body);

  // What a visible alert shows in place of the title and body. Any thread.
  static const QString &genericAlertText();

  QString toString() const override;
  QJsonObject fullData() const override;

  const QString &title() const { return m_title; }
  const QString &body() const { return m_body; }

 private:
  QString m_title;
  QString m_body;
};
