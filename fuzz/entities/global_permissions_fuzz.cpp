// Stored global permissions, current and older form: a failed read leaves the target alone.
#include "ArgList.h"
#include "FuzzSupport.h"
#include "GlobalPermissions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzzBytes(data, size);
  requireStableStoredForm<GlobalPermissions>(bytes, &GlobalPermissions::valueFromByteArray);
  GlobalPermissions read = GlobalPermissions::allDenied();
  if (!GlobalPermissions::fromByteArray(bytes, &read)) {
    FUZZ_REQUIRE(read == GlobalPermissions::allDenied());
  }
  GlobalPermissions legacy = GlobalPermissions::allDenied();
  if (!GlobalPermissions::fromLegacyByteArray(bytes, &legacy)) {
    FUZZ_REQUIRE(legacy == GlobalPermissions::allDenied());
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const GlobalPermissions mixed(PermissionState::Granted, PermissionState::Denied,
                                PermissionState::Inherited, PermissionState::Granted,
                                PermissionState::Denied, PermissionState::Inherited,
                                PermissionState::Granted);
  ArgList legacy;
  legacy.addBool(true);
  legacy.addBool(false);
  return {QByteArray(), GlobalPermissions().toByteArray(), mixed.toByteArray(),
          GlobalPermissions::allDenied().toByteArray(), legacy.toByteArray()};
}
