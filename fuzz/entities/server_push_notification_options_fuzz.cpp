// The stored push notification options of the server.
#include "ArgList.h"
#include "FuzzSupport.h"
#include "ServerPushNotificationOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<ServerPushNotificationOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const CustomPushOptionsForAndroid android(
      QStringLiteral("project"), QStringLiteral("1:123:android:abc"), QStringLiteral("api-key"),
      QStringLiteral("key-id"), QStringLiteral("-----BEGIN PRIVATE KEY-----"),
      QStringLiteral("push@project.example"), QStringLiteral("https://oauth2.example/token"));
  const ServerPushNotificationOptions custom(true, false, true, false, android,
                                             CustomPushOptionsForIOS());
  ArgList older;
  older.addBool(true);
  return {QByteArray(), ServerPushNotificationOptions::defaultOptions().toByteArray(),
          custom.toByteArray(), older.toByteArray()};
}
