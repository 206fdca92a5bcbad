#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "PushNotificationSender.h"

namespace network_message_processor_test {

// Records every push instead of sending it; install with MorvekServer::setPushNotificationSender.
class RecordingPushNotificationSender : public PushNotificationSender {
 public:
  struct Push {
    QString kind;
    // The nudge's sender or the call's room, then the nudge's room or the call's caller, as the
    // sender's functions take them; 0 for the others.
    qint64 first = 0;
    qint64 second = 0;
    PushNotificationTarget target;

    bool operator==(const Push &other) const = default;
  };

  void sendTextMessagePush(const TextMessage &, const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("text"), 0, 0, target});
  }
  void sendNudgePush(qint64 senderUserId, qint64 roomId,
                     const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("nudge"), senderUserId, roomId, target});
  }
  void sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                        const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("call"), roomId, callerUserId, target});
  }
  void sendTestPush(const PushNotificationTarget &target) override {
    m_pushes.append({QStringLiteral("test"), 0, 0, target});
  }

  const QList<Push> &pushes() const { return m_pushes; }

 private:
  QList<Push> m_pushes;
};

}  // namespace network_message_processor_test
