/*
 * Keeps one process-wide atomic that holds either a fixed time or the sentinel that sends readers
 * to the system clock.
 */
#include "UtcClock.h"

#include <QDateTime>

#include <atomic>
#include <limits>

namespace {

// No real clock reads this, so it stands for "not fixed".
constexpr qint64 kNotFixed = std::numeric_limits<qint64>::min();

std::atomic<qint64> &fixedUtcMillis() {
  static std::atomic<qint64> value{kNotFixed};
  return value;
}

}  // namespace

qint64 currentUtcMillis() {
  // Loaded once, so a reset in between cannot make the sentinel come back as a time.
  const qint64 fixed = fixedUtcMillis().load(std::memory_order_relaxed);
  return fixed == kNotFixed ? QDateTime::currentMSecsSinceEpoch() : fixed;
}

void setCurrentUtcMillis(qint64 utcMillis) {
  fixedUtcMillis().store(utcMillis, std::memory_order_relaxed);
}

void resetCurrentUtcMillis() { fixedUtcMillis().store(kNotFixed, std::memory_order_relaxed); }
