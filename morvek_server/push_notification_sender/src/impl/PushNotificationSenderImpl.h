#pragma once

#include "PushNotificationSender.h"

namespace push_notification_sender_impl {

// Delivers nothing yet: each call leaves one Debug line naming what would have been sent.
class PushNotificationSenderImpl : public PushNotificationSender {
  Q_OBJECT

 public:
  PushNotificationSenderImpl(Engine *engine, QObject *parent);

  void sendTextMessagePush(const TextMessage &textMessage,
                           const PushNotificationTarget &target) override;
  void sendNudgePush(qint64 senderUserId, qint64 roomId,
                     const PushNotificationTarget &target) override;
  void sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                        const PushNotificationTarget &target) override;
  void sendTestPush(const PushNotificationTarget &target) override;

 private:
  Engine *m_engine;
};

}  // namespace push_notification_sender_impl
