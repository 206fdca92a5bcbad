// A telemetry sample as a client reports it.
#include "FuzzSupport.h"
#include "TelemetrySnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<TelemetrySnapshot>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), TelemetrySnapshot(0).toByteArray(), TelemetrySnapshot(42).toByteArray()};
}
