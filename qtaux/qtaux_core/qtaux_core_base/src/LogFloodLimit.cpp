/*
 * Admits the first line of a spell and counts the others. A global generation number lets one call
 * reset every limit without a list of them: each limit notices the change when it is next asked.
 */
#include "LogFloodLimit.h"

#include <QDebug>
#include <atomic>
#include <utility>

#include "MonotonicClock.h"

namespace {

std::atomic<quint64> g_generation{0};

}  // namespace

LogFloodLimit::Admission LogFloodLimit::admit() {
  const qint64 now = currentMonotonicMillis();
  const quint64 generation = g_generation.load(std::memory_order_relaxed);
  const QMutexLocker lock(&m_mutex);
  if (generation != m_generation) {
    m_generation = generation;
    m_hasSpell = false;
    m_leftOut = 0;
  }
  // A spell runs from its admitted line, not from the latest one: after a line at 0 ms, one at
  // 9999 is counted and one at 10000 admitted.
  if (m_hasSpell && now - m_spellStartMillis < kQuietMillis) {
    ++m_leftOut;
    return {};
  }
  m_hasSpell = true;
  m_spellStartMillis = now;
  return {true, std::exchange(m_leftOut, 0)};
}

void LogFloodLimit::startNewSpells() { g_generation.fetch_add(1, std::memory_order_relaxed); }

QDebug operator<<(QDebug debug, const LogFloodLimit::Admission &admission) {
  if (admission.leftOut > 0) {
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "(" << admission.leftOut << " more in the last "
                              << LogFloodLimit::kQuietMillis / 1000 << " s not logged)";
  }
  return debug;
}
