// The stored self-registration options.
#include "FuzzSupport.h"
#include "UserSelfRegistrationOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UserSelfRegistrationOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), UserSelfRegistrationOptions().toByteArray(),
          UserSelfRegistrationOptions(true, true).toByteArray()};
}
