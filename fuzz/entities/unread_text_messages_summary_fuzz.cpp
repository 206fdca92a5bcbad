// A user's stored unread summary, as the storage cache's snapshot keeps it.
#include "FuzzSupport.h"
#include "UnreadTextMessagesSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<UnreadTextMessagesSummary>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  QMap<qint64, FlatSet<qint64>> unread;
  unread.insert(10, FlatSet<qint64>(QList<qint64>{1, 2, 9}));
  unread.insert(11, FlatSet<qint64>(QList<qint64>{4}));
  return {QByteArray(), UnreadTextMessagesSummary(3, {}).toByteArray(),
          UnreadTextMessagesSummary(7, unread).toByteArray()};
}
