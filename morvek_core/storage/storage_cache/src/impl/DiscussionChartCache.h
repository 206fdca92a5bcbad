#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

#include "DiscussionChart.h"
#include "FlatSet.h"
#include "TextMessage.h"

class TextMessageDao;

namespace storage_cache_impl {

// The discussion chart of every room that was asked for, kept current through the chart's own
// modifiers after each successful database write. Never writes to the database.
class DiscussionChartCache {
 public:
  // `dao` is the SQLite DAO that charts are loaded from.
  explicit DiscussionChartCache(TextMessageDao *dao);
  DiscussionChartCache(const DiscussionChartCache &) = delete;
  DiscussionChartCache &operator=(const DiscussionChartCache &) = delete;

  // A copy that shares the cached chart until either changes.
  DiscussionChart discussionChart(qint64 roomId);
  // What deleting a top-level message needs, without a chart copy that would make each
  // following upkeep step copy the whole chart.
  FlatSet<qint64> replyIdsOf(qint64 roomId, qint64 parentTextMessageId);

  void onTextMessageInserted(const TextMessage &textMessage);
  void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
  void onTextMessageDeleted(const TextMessage &textMessage);

  void clear();
  // Cached rooms.
  qsizetype size() const { return m_chartByRoomId.size(); }

  // Pairs of Int64 room id and ByteArray chart BLOB.
  QByteArray toByteArray() const;
  // On failure false, and the cache keeps what it held.
  bool fromByteArray(const QByteArray &bytes);

 private:
  const DiscussionChart &cachedChart(qint64 roomId);

  TextMessageDao *m_dao;
  QHash<qint64, DiscussionChart> m_chartByRoomId;
};

}  // namespace storage_cache_impl
