#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class NudgePushPayload;
class PushNotificationTarget;
class PushPayload;
class TestPushPayload;
class TextMessagePushPayload;
class VoIpPushPayload;

namespace push_notification_sender_impl {

class PushRequestPoster;
class PushTokenManager;

// Turns a push for an Android device into one data-only FCM send request. The texts travel only
// inside the encrypted extra, and only when the device registered a key. Main thread only.
class FcmClient : public QObject {
  Q_OBJECT

 public:
  // Used when no custom Android push options are in force.
  static constexpr const char *kDefaultProjectId = "morvek-messenger";

  FcmClient(PushTokenManager *pushTokenManager, PushRequestPoster *poster, QObject *parent);

  void sendTextMessagePush(const TextMessagePushPayload &payload,
                           const PushNotificationTarget &target);
  void sendNudgePush(const NudgePushPayload &payload, const PushNotificationTarget &target);
  void sendTestPush(const TestPushPayload &payload, const PushNotificationTarget &target);
  void sendVoIpCallPush(const VoIpPushPayload &payload, const PushNotificationTarget &target);

  // Empty, after a Critical line, when the custom options name no project.
  QString composeRequestUrl() const;
  // Drops the push with a warning while there is no access token.
  void postRequest(const QJsonObject &object);

 private:
  void sendAlertPush(const PushPayload &payload, const QString &channelId, const QString &sound,
                     const PushNotificationTarget &target);

  PushTokenManager *m_pushTokenManager;
  PushRequestPoster *m_poster;
};

}  // namespace push_notification_sender_impl
