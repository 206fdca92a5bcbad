#include "impl/ProgressCounter.h"

#include "PercentUtil.h"

namespace initial_data_filler_impl {

namespace {
constexpr qint64 kChunkMillis = 1000;
}

ProgressCounter::ProgressCounter(const QString &label, qint64 total)
    : m_label(label), m_total(total) {}

void ProgressCounter::startChunk() {
  m_chunkTimer.start();
  m_chunkCount = 0;
}

bool ProgressCounter::hasTimeLeft() const { return m_chunkTimer.elapsed() < kChunkMillis; }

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
  const qint64 elapsed = m_chunkTimer.isValid() ? m_chunkTimer.elapsed() : 0;
  if (elapsed != 0) {
    text +=
        QLatin1Char(' ') + QString::number(m_chunkCount * 1000 / elapsed) + QStringLiteral("/sec");
  }
  return text;
}

}  // namespace initial_data_filler_impl
