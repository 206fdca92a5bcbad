#pragma once

#include <QByteArray>
#include <QMap>
#include <QSharedDataPointer>
#include <QtGlobal>

#include "FlatSet.h"

class UnreadTextMessagesSummaryData;

// For one user, the ids of the text messages the user has not read yet, by room.
class UnreadTextMessagesSummary {
 public:
  UnreadTextMessagesSummary();
  UnreadTextMessagesSummary(qint64 userId,
                            const QMap<qint64, FlatSet<qint64>> &roomIdToTextMessageIds);
  UnreadTextMessagesSummary(const UnreadTextMessagesSummary &other);
  UnreadTextMessagesSummary(UnreadTextMessagesSummary &&other) noexcept;
  UnreadTextMessagesSummary &operator=(const UnreadTextMessagesSummary &other);
  UnreadTextMessagesSummary &operator=(UnreadTextMessagesSummary &&other) noexcept;
  ~UnreadTextMessagesSummary();

  bool isNull() const;
  qint64 userId() const;
  const QMap<qint64, FlatSet<qint64>> &roomIdToTextMessageIds() const;
  // 0 for a room that is not in the summary.
  int unreadTextMessageCount(qint64 roomId) const;

  // Empty bytes are the stored form of the null summary and read back silently; unreadable
  // bytes give null after one Critical line.
  static UnreadTextMessagesSummary fromByteArray(const QByteArray &bytes);
  QByteArray toByteArray() const;

  bool operator==(const UnreadTextMessagesSummary &other) const;

 private:
  QSharedDataPointer<UnreadTextMessagesSummaryData> d;
};
