/*
 * Keeps a bounded window of ping times and reduces it to a latency and jitter score.
 */
#include "PingTimeSeries.h"

#include <cstdlib>

PingTimeSeries PingTimeSeries::fromTimes(const QList<qint16> &times) {
  PingTimeSeries series;
  series.m_times = times;
  return series;
}

void PingTimeSeries::append(qint64 timeInMillis) {
  m_times.append(static_cast<qint16>(timeInMillis));
  // A series from fromTimes() may exceed the limit, so the whole excess goes: 70 times plus one
  // leaves 71, and the 7 oldest are removed.
  if (m_times.size() > kMaxTimeCount) {
    m_times.remove(0, m_times.size() - kMaxTimeCount);
  }
}

PingScore PingTimeSeries::score() const {
  const qsizetype n = m_times.size();
  if (n == 0) {
    return PingScore(0, 0);
  }
  // 64-bit sums: 64 times of up to 32767 ms each would overflow 16 bits at once.
  qint64 timeSum = 0;
  qint64 differenceSum = 0;
  for (qsizetype i = 0; i < n; ++i) {
    timeSum += m_times[i];
    if (i > 0) {
      differenceSum += std::abs(qint64(m_times[i]) - qint64(m_times[i - 1]));
    }
  }
  // Times 10, 20, 15 give jitter (10 + 5) / 2 = 7 and latency 45 / 3 = 15.
  const qint64 jitter = n > 1 ? differenceSum / (n - 1) : 0;
  const qint64 latency = timeSum / n;
  return PingScore(static_cast<qint16>(latency), static_cast<qint16>(jitter));
}

PingTimeSeries PingTimeSeries::last(qsizetype n) const {
  PingTimeSeries result;
  if (n > 0) {
    // The qMin keeps the start from going negative when n exceeds the size.
    result.m_times = m_times.mid(m_times.size() - qMin(n, m_times.size()));
  }
  return result;
}
