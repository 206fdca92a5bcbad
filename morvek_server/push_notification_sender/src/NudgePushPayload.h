#pragma once

#include "PushPayload.h"

// A room member nudges the recipient.
class NudgePushPayload : public PushPayload {
 public:
  NudgePushPayload(const QByteArray &serverId, qint64 recipientUserId, const QString &title,
                   const QString &body, qint64 roomId, qint64 senderUserId);

  // What a visible alert shows in place of the title and body. Any thread.
  static const QString &genericAlertText();

  QString toString() const override;
  QJsonObject plainData() const override;
  QJsonObject fullData() const override;

  const QString &title() const { return m_title; }
  const QString &body() const { return m_body; }
  qint64 roomId() const { return m_roomId; }
  qint64 senderUserId() const { return m_senderUserId; }

 private:
  QString m_title;
  QString m_body;
  qint64 m_roomId;
  qint64 m_senderUserId;
};
