// A text message's stored read times.
#include "FuzzSupport.h"
#include "TextMessageReadTimestamps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<TextMessageReadTimestamps>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  TextMessageReadTimestamps timestamps;
  timestamps.setReadTimestamp(1, 1000);
  timestamps.setReadTimestamp(-4, 2000);
  timestamps.setReadTimestamp(qint64(1) << 40, -1);
  return {QByteArray(), timestamps.toByteArray(), timestamps.toByteArray() + "tail"};
}
