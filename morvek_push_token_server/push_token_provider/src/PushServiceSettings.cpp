/*
 * Looks up each push service address under its key in the application's settings and falls back to
 * a built-in default.
 */
#include "PushServiceSettings.h"

#include <QSettings>

namespace {

// An empty stored value counts as missing, so a setting cannot be used to blank an address.
// QSettings is constructed at each call, so the organisation and application names must be set on
// QCoreApplication before the first one.
QString setting(const char *key, const QString &defaultValue) {
  const QString value = QSettings().value(QLatin1StringView(key)).toString();
  return value.isEmpty() ? defaultValue : value;
}

}  // namespace

QString PushServiceSettings::pushTokenServiceEndpoint() {
  return setting(kPushTokenServiceEndpointKey, QStringLiteral("https://pushtoken.morvek.com"));
}

QString PushServiceSettings::oauthScopeHost() {
  return setting(kOauthScopeHostKey, QStringLiteral("www.googleapis.com"));
}

QString PushServiceSettings::fcmEndpoint() {
  return setting(kFcmEndpointKey, QStringLiteral("https://fcm.googleapis.com"));
}

QString PushServiceSettings::apnsProductionEndpoint() {
  return setting(kApnsProductionEndpointKey, QStringLiteral("https://api.push.apple.com"));
}

QString PushServiceSettings::apnsSandboxEndpoint() {
  return setting(kApnsSandboxEndpointKey, QStringLiteral("https://api.sandbox.push.apple.com"));
}

QString PushServiceSettings::apnsTopic() {
  return setting(kApnsTopicKey, QStringLiteral("com.morvek.messenger"));
}
