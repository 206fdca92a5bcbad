#pragma once

#include <QtGlobal>

// The one wall clock behind every stored time stamp: creation, modification, read and reaction
// times. Tests fix it to assert exact times. Intervals and time-outs keep measuring with
// monotonic clocks, which a fixed or stepped wall clock must neither stall nor rush.

// Milliseconds since 1970-01-01 00:00 UTC: the fixed time while one is set, else the system's.
// Any thread.
qint64 currentUtcMillis();

// Makes currentUtcMillis return utcMillis on every thread until it is fixed again or reset.
void setCurrentUtcMillis(qint64 utcMillis);
// Back to the system clock.
void resetCurrentUtcMillis();

// Fixes the clock for its own lifetime; the system clock returns when it goes.
class FixedUtcClock {
 public:
  explicit FixedUtcClock(qint64 utcMillis) { setCurrentUtcMillis(utcMillis); }
  ~FixedUtcClock() { resetCurrentUtcMillis(); }
  FixedUtcClock(const FixedUtcClock &) = delete;
  FixedUtcClock &operator=(const FixedUtcClock &) = delete;

  void set(qint64 utcMillis) { setCurrentUtcMillis(utcMillis); }
};
