/*
 * Picks the delivery service for a push and forwards the payload and target unchanged. Each send
 * method names its counterpart in both clients by member pointer; route then calls the one that
 * routeOf chooses from the target's client type and the server options. No routing decision is
 * kept between calls, so switching a platform on or off counts from the next push on.
 */
#include "impl/PushNotificationClient.h"

#include "Engine.h"
#include "PushNotificationTarget.h"
#include "ServerPropertyEngine.h"
#include "impl/ApnsClient.h"
#include "impl/FcmClient.h"
#include "impl/PushTokenManager.h"

namespace push_notification_sender_impl {

// Both clients are children of this object and go with it. They share the one token manager and
// the one poster, which this class does not take ownership of.
PushNotificationClient::PushNotificationClient(PushTokenManager *pushTokenManager,
                                               PushRequestPoster *poster, QObject *parent)
    : QObject(parent),
      m_pushTokenManager(pushTokenManager),
      m_apnsClient(new ApnsClient(pushTokenManager, poster, this)),
      m_fcmClient(new FcmClient(pushTokenManager, poster, this)) {}

PushNotificationClient::Route PushNotificationClient::routeOf(
    const PushNotificationTarget &target) const {
  const ServerPushNotificationOptions options =
      m_pushTokenManager->engine()->serverPropertyEngine()->serverPushNotificationOptions();
  // The options are checked per platform here, since pushes may be on for one and off for the
  // other: an iOS target gets Route::None while only Android is enabled.
  switch (target.clientType().value()) {
    case ClientType::Android:
      return options.isPushNotificationsEnabledForAndroid() ? Route::Fcm : Route::None;
    case ClientType::iOS:
      return options.isPushNotificationsEnabledForIOS() ? Route::Apns : Route::None;
    default:
      return Route::None;
  }
}

// Payload is deduced from the payload and from both member pointers, so pairing methods that take
// different payload types does not compile. The template is defined in this source file, so it can
// be instantiated implicitly only here.
template <typename Payload>
void PushNotificationClient::route(const Payload &payload, const PushNotificationTarget &target,
                                   void (FcmClient::*fcm)(const Payload &,
                                                          const PushNotificationTarget &),
                                   void (ApnsClient::*apns)(const Payload &,
                                                            const PushNotificationTarget &)) {
  switch (routeOf(target)) {
    case Route::Fcm:
      (m_fcmClient->*fcm)(payload, target);
      break;
    case Route::Apns:
      (m_apnsClient->*apns)(payload, target);
      break;
    // The caller gets no result, so a dropped push looks the same to it as a sent one.
    case Route::None:
      break;
  }
}

void PushNotificationClient::sendTextMessagePush(const TextMessagePushPayload &payload,
                                                 const PushNotificationTarget &target) {
  route(payload, target, &FcmClient::sendTextMessagePush, &ApnsClient::sendTextMessagePush);
}

void PushNotificationClient::sendNudgePush(const NudgePushPayload &payload,
                                           const PushNotificationTarget &target) {
  route(payload, target, &FcmClient::sendNudgePush, &ApnsClient::sendNudgePush);
}

void PushNotificationClient::sendVoIpCallPush(const VoIpPushPayload &payload,
                                              const PushNotificationTarget &target) {
  route(payload, target, &FcmClient::sendVoIpCallPush, &ApnsClient::sendVoIpCallPush);
}

void PushNotificationClient::sendTestPush(const TestPushPayload &payload,
                                          const PushNotificationTarget &target) {
  route(payload, target, &FcmClient::sendTestPush, &ApnsClient::sendTestPush);
}

}  // namespace push_notification_sender_impl
