#pragma once

#include "PushNotificationSender.h"

namespace push_notification_sender_impl {

class PushNotificationClient;
class PushRequestPoster;
class PushTokenManager;
class TextMessagePushQueue;

// Prepares the visible texts of each push and its payload: text-message pushes wait in the queue,
// the others go to the client at once. Nothing happens while pushes are off for both platforms.
class PushNotificationSenderImpl : public PushNotificationSender {
  Q_OBJECT

 public:
  // Bodies are cut to this many UTF-16 code units before mentions are rendered.
  static constexpr qsizetype kMaxBodyLength = 256;

  PushNotificationSenderImpl(Engine *engine, QObject *parent);

  void sendTextMessagePush(const TextMessage &textMessage,
                           const PushNotificationTarget &target) override;
  void sendNudgePush(qint64 senderUserId, qint64 roomId,
                     const PushNotificationTarget &target) override;
  void sendVoIpCallPush(qint64 roomId, qint64 callerUserId,
                        const PushNotificationTarget &target) override;
  void sendTestPush(const PushNotificationTarget &target) override;

  PushTokenManager *pushTokenManager() const { return m_pushTokenManager; }
  PushRequestPoster *pushRequestPoster() const { return m_pushRequestPoster; }
  TextMessagePushQueue *textMessagePushQueue() const { return m_textMessagePushQueue; }

  // The text a push shows for a message: tags stripped from HTML and rendered Markdown, the raw
  // text when that leaves nothing, cut, then mentions rendered.
  static QString textMessagePushBody(Engine *engine, const TextMessage &textMessage);

 private:
  bool isEnabled() const;
  // "Unknown User" for a user who does not exist.
  QString senderName(qint64 userId) const;

  Engine *m_engine;
  PushTokenManager *m_pushTokenManager;
  PushRequestPoster *m_pushRequestPoster;
  PushNotificationClient *m_pushNotificationClient;
  TextMessagePushQueue *m_textMessagePushQueue;
};

}  // namespace push_notification_sender_impl
