#pragma once

#include <QString>

// The addresses of the outside push services, read from the application's settings store at
// each use with a built-in default, so a deployment (or a test) can point them elsewhere.
class PushServiceSettings {
 public:
  // Scheme and host of the push-token service, without a trailing slash.
  static QString pushTokenServiceEndpoint();
  static constexpr const char *kPushTokenServiceEndpointKey = "pushTokenServiceEndpoint";

  // Host of the OAuth scope URLs that a locally signed FCM token asks for.
  static QString oauthScopeHost();
  static constexpr const char *kOauthScopeHostKey = "oauthScopeHost";

  // Scheme and host of the FCM HTTP v1 API, without a trailing slash.
  static QString fcmEndpoint();
  static constexpr const char *kFcmEndpointKey = "fcmEndpoint";

  // Scheme and host of the APNs provider API for production-signed and development clients,
  // without a trailing slash.
  static QString apnsProductionEndpoint();
  static constexpr const char *kApnsProductionEndpointKey = "apnsProductionEndpoint";
  static QString apnsSandboxEndpoint();
  static constexpr const char *kApnsSandboxEndpointKey = "apnsSandboxEndpoint";

  // The iOS client's bundle identifier; call pushes append ".voip".
  static QString apnsTopic();
  static constexpr const char *kApnsTopicKey = "apnsTopic";
};
