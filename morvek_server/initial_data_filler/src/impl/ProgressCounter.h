#pragma once

#include <QString>
#include <QtGlobal>

namespace initial_data_filler_impl {

// How far a stage has come, and how fast its current chunk went. Time is the monotonic clock's.
class ProgressCounter {
 public:
  // A chunk is one turn of the event loop; clients wait for it to end.
  static constexpr qint64 kChunkMillis = 50;

  ProgressCounter(const QString &label = QString(), qint64 total = 0);

  void startChunk();
  // Less than kChunkMillis since the chunk began.
  bool hasTimeLeft() const;
  qint64 chunkElapsedMillis() const;
  qint64 chunkCount() const { return m_chunkCount; }
  void increment();
  // E.g. "1500 (15.00%) users created; 2310/sec".
  QString toString() const;

  qint64 count() const { return m_count; }
  qint64 total() const { return m_total; }

 private:
  qint64 m_chunkStartMillis = -1;
  QString m_label;
  qint64 m_total;
  qint64 m_count = 0;
  qint64 m_chunkCount = 0;
};

}  // namespace initial_data_filler_impl
