#pragma once

#include <QElapsedTimer>
#include <QString>

namespace initial_data_filler_impl {

// How far a stage has come, and how fast its current chunk went.
class ProgressCounter {
 public:
  ProgressCounter(const QString &label = QString(), qint64 total = 0);

  void startChunk();
  // Less than 1000 ms since the chunk began.
  bool hasTimeLeft() const;
  void increment();
  // E.g. "1500 (15.00%) users created; 2310/sec".
  QString toString() const;

  qint64 count() const { return m_count; }
  qint64 total() const { return m_total; }

 private:
  QElapsedTimer m_chunkTimer;
  QString m_label;
  qint64 m_total;
  qint64 m_count = 0;
  qint64 m_chunkCount = 0;
};

}  // namespace initial_data_filler_impl
