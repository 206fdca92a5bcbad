#pragma once

#include "PushPayload.h"

// An incoming call; the recipient is the callee. It shows no alert of its own.
class VoIpPushPayload : public PushPayload {
 public:
  VoIpPushPayload(const QByteArray &serverId, qint64 recipientUserId, const QString &callerUserName,
                  qint64 callerUserId, qint64 roomId);

  QString toString() const override;
  // Built afresh: the callee goes as "calleeUserId", and no caller name.
  QJsonObject plainData() const override;
  // The base keys and the "callkit." keys; the caller name only when known.
  QJsonObject fullData() const override;

  const QString &callerUserName() const { return m_callerUserName; }
  qint64 callerUserId() const { return m_callerUserId; }
  qint64 roomId() const { return m_roomId; }

 private:
  QString m_callerUserName;
  qint64 m_callerUserId;
  qint64 m_roomId;
};
