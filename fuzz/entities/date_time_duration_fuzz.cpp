// A meeting's stored start and length.
#include "DateTimeDuration.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<DateTimeDuration>(fuzzBytes(data, size));
  static_cast<void>(DateTimeDuration::fromByteArray(fuzzBytes(data, size)).toDebugString());
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), DateTimeDuration(1700000000000, 3600000).toByteArray(),
          DateTimeDuration(-1, 0).toByteArray()};
}
