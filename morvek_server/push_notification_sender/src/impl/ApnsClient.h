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

// Turns a push for an iOS device into one APNs provider request over HTTP/2. The visible alert
// shows the kind's generic text; the payload's own texts travel only inside the encrypted extra.
// Main thread only.
class ApnsClient : public QObject {
  Q_OBJECT

 public:
  ApnsClient(PushTokenManager *pushTokenManager, PushRequestPoster *poster, QObject *parent);

  void sendTextMessagePush(const TextMessagePushPayload &payload,
                           const PushNotificationTarget &target);
  void sendNudgePush(const NudgePushPayload &payload, const PushNotificationTarget &target);
  void sendTestPush(const TestPushPayload &payload, const PushNotificationTarget &target);
  void sendVoIpCallPush(const VoIpPushPayload &payload, const PushNotificationTarget &target);

  // Drops the push with a warning while there is no access token. The device token is one path
  // segment, whatever it holds.
  void postRequest(const QString &pushType, const QString &topic, const QString &deviceToken,
                   const QJsonObject &notification, bool isProduction);

 private:
  void sendAlertPush(const PushPayload &payload, const QString &alertText, const QString &sound,
                     const PushNotificationTarget &target);

  PushTokenManager *m_pushTokenManager;
  PushRequestPoster *m_poster;
};

}  // namespace push_notification_sender_impl
