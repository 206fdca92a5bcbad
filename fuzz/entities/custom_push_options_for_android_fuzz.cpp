// The stored custom Android push account.
#include "CustomPushOptionsForAndroid.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<CustomPushOptionsForAndroid>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const CustomPushOptionsForAndroid android(
      QStringLiteral("project"), QStringLiteral("1:123:android:abc"), QStringLiteral("api-key"),
      QStringLiteral("key-id"), QStringLiteral("-----BEGIN PRIVATE KEY-----"),
      QStringLiteral("push@project.example"), QStringLiteral("https://oauth2.example/token"));
  return {QByteArray(), android.toByteArray()};
}
