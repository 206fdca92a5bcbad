/*
 * Measures a stage's progress against a total and its speed within the chunk that startChunk()
 * last opened.
 */
#include "impl/ProgressCounter.h"

#include "MonotonicClock.h"
#include "PercentUtil.h"

namespace initial_data_filler_impl {

ProgressCounter::ProgressCounter(const QString &label, qint64 total)
    : m_label(label), m_total(total) {}

void ProgressCounter::startChunk() {
  m_chunkStartMillis = currentMonotonicMillis();
  m_chunkCount = 0;
}

bool ProgressCounter::hasTimeLeft() const { return chunkElapsedMillis() < kChunkMillis; }

qint64 ProgressCounter::chunkElapsedMillis() const {
  // The start is -1 until the first startChunk(), and elapsed time then reads as 0, so
  // hasTimeLeft() is true.
  return m_chunkStartMillis < 0 ? 0 : currentMonotonicMillis() - m_chunkStartMillis;
}

void ProgressCounter::increment() {
  ++m_count;
  ++m_chunkCount;
}

QString ProgressCounter::toString() const {
  QString text = QString::number(m_count);
  if (m_total != 0) {
    text += QStringLiteral(" (") + formatPercent(m_count, m_total) + QLatin1Char(')');
  }
  text += QLatin1Char(' ') + m_label + QStringLiteral(" created;");
  const qint64 elapsed = chunkElapsedMillis();
  if (elapsed != 0) {
    // Integer arithmetic: 115 items in 50 ms give 2300/sec. The check above keeps a chunk younger
    // than 1 ms from dividing by zero.
    text +=
        QLatin1Char(' ') + QString::number(m_chunkCount * 1000 / elapsed) + QStringLiteral("/sec");
  }
  return text;
}

}  // namespace initial_data_filler_impl
