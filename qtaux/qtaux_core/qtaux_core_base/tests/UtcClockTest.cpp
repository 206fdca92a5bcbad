/*
 * Checks that a FixedUtcClock replaces the time currentUtcMillis gives, on other threads too, and
 * that its destruction brings the system time back.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <thread>

#include "UtcClock.h"

namespace {

TEST(UtcClockTest, AFixedTimeHoldsOnEveryThreadUntilReset) {
  {
    FixedUtcClock clock(1700000000000);
    EXPECT_EQ(currentUtcMillis(), 1700000000000);
    clock.set(-5);
    qint64 seenElsewhere = 0;
    // The join comes before the check, so the other thread's write is complete when it is read.
    std::thread([&seenElsewhere] { seenElsewhere = currentUtcMillis(); }).join();
    EXPECT_EQ(seenElsewhere, -5);
  }
  // Back on the system clock.
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  const qint64 now = currentUtcMillis();
  EXPECT_LE(before, now);
  EXPECT_LE(now, QDateTime::currentMSecsSinceEpoch());
}

}  // namespace
