// A session's stored push options.
#include "FuzzSupport.h"
#include "UserPushNotificationOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UserPushNotificationOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), UserPushNotificationOptions().toByteArray(),
          UserPushNotificationOptions(false, FlatSet<qint8>()).toByteArray(),
          UserPushNotificationOptions(true, FlatSet<qint8>(QList<qint8>{3, 1})).toByteArray()};
}
