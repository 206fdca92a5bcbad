// A room's stored discussion chart, as the storage cache's snapshot keeps it.
#include "DiscussionChart.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  requireStableStoredForm<DiscussionChart>(fuzzBytes(data, size));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  DiscussionChart::ReplyIdsByParentId replies;
  replies.insert(1, FlatSet<qint64>(QList<qint64>{2, 3}));
  replies.insert(4, FlatSet<qint64>(QList<qint64>{5}));
  const DiscussionChart chart(10, FlatSet<qint64>(QList<qint64>{1, 4, 6}), replies,
                              {{1, 1000}, {2, 1001}, {3, 1002}, {4, 1003}, {5, 1004}, {6, 1005}});
  const DiscussionChart empty(11, FlatSet<qint64>(), {}, {});
  return {QByteArray(), empty.toByteArray(), chart.toByteArray()};
}
