// The stored web client options.
#include "FuzzSupport.h"
#include "WebClientOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<WebClientOptions>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), WebClientOptions::defaultOptions().toByteArray(),
          WebClientOptions(false, true).toByteArray()};
}
