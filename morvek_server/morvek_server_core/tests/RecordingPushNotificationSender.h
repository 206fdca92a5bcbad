/*
 * Acts as the push sender in server tests: each overridden send method turns its arguments into
 * one record in a shared list. A test triggers some server action, then compares the list, or only
 * the recipients' ids, with what it expects. Emptying the list between steps keeps earlier pushes
 * out of later checks.
 */
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "PushNotificationSender.h"
#include "PushNotificationTarget.h"
#include "TextMessage.h"

namespace morvek_server_core_test {

// Keeps every push it is asked to send, in order, and sends nothing; install it with
// MorvekServer::setPushNotificationSender.
class RecordingPushNotificationSender : public PushNotificationSender {
 public:
  struct Push {
    QString kind;
    TextMessage textMessage;
    qint64 roomId = 0;
    qint64 otherUserId = 0;
    PushNotificationTarget target;

    // Compares all five fields, so what a kind leaves at its default or 0 is checked too.
    bool operator==(const Push &other) const = default;
  };

  void sendTextMessagePush(const TextMessage &textMessage,
                           const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("text"), textMessage, textMessage.roomId(), 0, target});
  }
  void sendNudgePush(qint64 senderUserId, qint64 roomId,
                     const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("nudge"), TextMessage(), roomId, senderUserId, target});
  }
  void sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                        const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("call"), TextMessage(), roomId, callerUserId, target});
  }
  void sendTestPush(const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("test"), TextMessage(), 0, 0, target});
  }

  // Refers to the live list: a later push or clear() changes what the caller sees.
  const QList<Push> &pushes() const { return m_pushes; }
  // The user ids of the targets, in the order pushed.
  QList<qint64> targetUserIds() const {
    QList<qint64> ids;
    for (const Push &push : m_pushes) {
      ids.append(push.target.userId());
    }
    return ids;
  }
  void clear() { m_pushes.clear(); }

 private:
  QList<Push> m_pushes;
};

}  // namespace morvek_server_core_test
