// Stored room permissions: a failed read leaves the target alone.
#include "FuzzSupport.h"
#include "RoomPermissions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  requireStableStoredForm<RoomPermissions>(bytes, &RoomPermissions::valueFromByteArray);
  RoomPermissions read = RoomPermissions::allDenied();
  if (!RoomPermissions::fromByteArray(bytes, &read)) {
    FUZZ_REQUIRE(read == RoomPermissions::allDenied());
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  RoomPermissions mixed;
  const QList<PermissionState> &states = PermissionState::allValues();
  for (int i = 0; i < RoomPermissions::kFlagCount; ++i) {
    mixed.*RoomPermissions::kFlags[i] = states.at(i % states.size());
  }
  return {QByteArray(), RoomPermissions().toByteArray(), mixed.toByteArray(),
          RoomPermissions::allGranted().toByteArray()};
}
