// The stored properties of a preserved session.
#include "FuzzSupport.h"
#include "UserSessionSnapshotProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UserSessionSnapshotProperties>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const UserPushNotificationOptions push(true, FlatSet<qint8>(QList<qint8>{1, 2}));
  const UserSessionSnapshotProperties ios(ClientType::iOS, QStringLiteral("device-token"),
                                          QStringLiteral("voip-token"), QByteArray(32, 'e'), true,
                                          push);
  return {QByteArray(), UserSessionSnapshotProperties().toByteArray(), ios.toByteArray()};
}
