#pragma once

#include <QByteArray>

#include "DiscussionChart.h"

// The byte form of a DiscussionChart, kept per room in the storage cache's snapshot: an ArgList
// of Int64 room id, Int64List top-level ids, ByteArray reply map, ByteArray time map. Each map
// form is an ArgList of (Int64 key, value) pairs in ascending key order, the value an
// Int64List of reply ids or an Int64 time. Readers never throw; a failure is one Critical line
// with the reader's error text.
class DiscussionChartSerializer {
 public:
  // The null chart gives an empty byte array.
  static QByteArray toByteArray(const DiscussionChart &chart);
  static QByteArray toByteArray(const DiscussionChart::ReplyIdsByParentId &replyIdsByParentId);
  static QByteArray toByteArray(
      const DiscussionChart::CreatedUtcMillisByTextMessageId &createdUtcMillisByTextMessageId);

  // Empty bytes give the null chart silently, unreadable ones the null chart after one log line.
  // Items after the fourth are ignored.
  static DiscussionChart fromByteArray(const QByteArray &bytes);
  // On failure false, and *out is left as it was. A key listed twice keeps its later value.
  static bool fromByteArray(const QByteArray &bytes, DiscussionChart::ReplyIdsByParentId *out);
  static bool fromByteArray(const QByteArray &bytes,
                            DiscussionChart::CreatedUtcMillisByTextMessageId *out);
};
