/*
 * Returns a fixed time or the steady clock's. One atomic holds both the fixed value and the mark
 * for none, so the two cannot get out of step.
 */
#include "MonotonicClock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace {

// The steady clock never reads this, so it stands for "not fixed".
constexpr qint64 kMonotonicNotFixed = std::numeric_limits<qint64>::min();

std::atomic<qint64> &fixedMonotonicMillis() {
  static std::atomic<qint64> value{kMonotonicNotFixed};
  return value;
}

}  // namespace

qint64 currentMonotonicMillis() {
  // Loaded once, so that a reset between the test and the return cannot hand out the mark as a
  // time.
  const qint64 fixed = fixedMonotonicMillis().load(std::memory_order_relaxed);
  if (fixed != kMonotonicNotFixed) {
    return fixed;
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void setCurrentMonotonicMillis(qint64 millis) {
  fixedMonotonicMillis().store(millis, std::memory_order_relaxed);
}

void resetCurrentMonotonicMillis() {
  fixedMonotonicMillis().store(kMonotonicNotFixed, std::memory_order_relaxed);
}
