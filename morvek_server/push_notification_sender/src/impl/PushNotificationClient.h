#pragma once

#include <QObject>

class NudgePushPayload;
class PushNotificationTarget;
class TestPushPayload;
class TextMessagePushPayload;
class VoIpPushPayload;

namespace push_notification_sender_impl {

class ApnsClient;
class FcmClient;
class PushRequestPoster;
class PushTokenManager;

// Routes finished payloads by the target's platform: Android to FCM, iOS to APNs, each only while
// pushes are on for that platform; every other client type is dropped silently. The operations are
// virtual so that tests can stand in for the delivery. Main thread only.
class PushNotificationClient : public QObject {
  Q_OBJECT

 public:
  PushNotificationClient(PushTokenManager *pushTokenManager, PushRequestPoster *poster,
                         QObject *parent);

  virtual void sendTextMessagePush(const TextMessagePushPayload &payload,
                                   const PushNotificationTarget &target);
  virtual void sendNudgePush(const NudgePushPayload &payload, const PushNotificationTarget &target);
  virtual void sendVoIpCallPush(const VoIpPushPayload &payload,
                                const PushNotificationTarget &target);
  virtual void sendTestPush(const TestPushPayload &payload, const PushNotificationTarget &target);

 private:
  enum class Route { None, Fcm, Apns };
  Route routeOf(const PushNotificationTarget &target) const;
  template <typename Payload>
  void route(const Payload &payload, const PushNotificationTarget &target,
             void (FcmClient::*fcm)(const Payload &, const PushNotificationTarget &),
             void (ApnsClient::*apns)(const Payload &, const PushNotificationTarget &));

  PushTokenManager *m_pushTokenManager;
  ApnsClient *m_apnsClient;
  FcmClient *m_fcmClient;
};

}  // namespace push_notification_sender_impl
