#pragma once

#include <QByteArray>
#include <QMap>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

#include "FlatSet.h"

class DiscussionChartData;
class TextMessage;

// The thread structure of one room's messages: which are top-level, which replies belong to
// which top-level message, and when each message was created. Ids and times only. A copyable
// value with implicitly shared data; the default value is the null chart.
class DiscussionChart {
 public:
  // Parent text message id -> the ids of its replies; never holds an empty set.
  using ReplyIdsByParentId = QMap<qint64, FlatSet<qint64>>;
  // Text message id -> creation time, UTC milliseconds.
  using CreatedUtcMillisByTextMessageId = QMap<qint64, qint64>;

  DiscussionChart();
  DiscussionChart(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds,
                  const ReplyIdsByParentId &replyIdsByParentId,
                  const CreatedUtcMillisByTextMessageId &createdUtcMillisByTextMessageId);
  DiscussionChart(const DiscussionChart &other);
  DiscussionChart(DiscussionChart &&other) noexcept;
  DiscussionChart &operator=(const DiscussionChart &other);
  DiscussionChart &operator=(DiscussionChart &&other) noexcept;
  ~DiscussionChart();

  bool isNull() const;
  qint64 roomId() const;
  const FlatSet<qint64> &topLevelTextMessageIds() const;
  const ReplyIdsByParentId &replyIdsByParentId() const;
  const CreatedUtcMillisByTextMessageId &createdUtcMillisByTextMessageId() const;

  // Empty when the message has no replies.
  FlatSet<qint64> replyIdsOf(qint64 topLevelTextMessageId) const;
  bool hasReplies(qint64 topLevelTextMessageId) const;

  // Only the storage cache's chart cache calls these, in step with its own writes. On the null
  // chart or with a message of another room they log one Critical line and change nothing.
  // An update is a deletion of the old message followed by an insertion of the new one.
  // A reply goes into its parent's reply set only: the top-level ids stay exactly the room's own
  // top-level messages, as the storage builds them, whatever parent a reply names.
  void onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(
      const TextMessage &textMessage);
  // Deleting a top-level message keeps its replies entry; the last reply's deletion drops it.
  void onTextMessageDeleted_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);

  // The null chart gives zero bytes; unreadable bytes give the null chart.
  QByteArray toByteArray() const;
  static DiscussionChart fromByteArray(const QByteArray &bytes);

  bool operator==(const DiscussionChart &other) const;

  // Counts only; the ids are not printed.
  QString toString() const;

 private:
  bool checkModifierPreconditions(const TextMessage &textMessage) const;

  QSharedDataPointer<DiscussionChartData> d;
};
