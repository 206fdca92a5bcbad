#pragma once

#include <QtGlobal>

// The clock of elapsed times and time-outs, beside the wall clock of UtcClock.h: milliseconds
// from an arbitrary origin that move at the pace of real time and never back, whatever is done
// to the wall clock. Never for a time that is shown or stored. Tests fix it to step time exactly.

// The fixed value while one is set, else the system's steady clock. Any thread.
qint64 currentMonotonicMillis();

// Makes currentMonotonicMillis return millis on every thread until it is fixed again or reset.
void setCurrentMonotonicMillis(qint64 millis);
// Back to the system's steady clock.
void resetCurrentMonotonicMillis();

// Fixes the clock for its own lifetime; the steady clock returns when it goes.
class FixedMonotonicClock {
 public:
  explicit FixedMonotonicClock(qint64 millis) { setCurrentMonotonicMillis(millis); }
  ~FixedMonotonicClock() { resetCurrentMonotonicMillis(); }
  FixedMonotonicClock(const FixedMonotonicClock &) = delete;
  FixedMonotonicClock &operator=(const FixedMonotonicClock &) = delete;

  void set(qint64 millis) { setCurrentMonotonicMillis(millis); }
};
