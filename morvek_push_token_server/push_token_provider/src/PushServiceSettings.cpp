#include "PushServiceSettings.h"

#include <QSettings>

namespace {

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
