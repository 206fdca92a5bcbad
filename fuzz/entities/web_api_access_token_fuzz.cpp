// One stored web API token.
#include "FuzzSupport.h"
#include "WebApiAccessToken.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<WebApiAccessToken>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  return {QByteArray(), WebApiAccessToken(3, -1, QByteArray(32, 'k')).toByteArray(),
          WebApiAccessToken(0, 1700000000000, QByteArray("x")).toByteArray()};
}
