#include <gtest/gtest.h>

#include <thread>

#include "MonotonicClock.h"
#include "UtcClock.h"

namespace {

TEST(MonotonicClockTest, AFixedReadingHoldsOnEveryThreadAndTheWallClockDoesNotMoveIt) {
  {
    FixedMonotonicClock clock(5000);
    const FixedUtcClock wall(1700000000000);
    EXPECT_EQ(currentMonotonicMillis(), 5000);
    clock.set(7000);
    qint64 seenElsewhere = 0;
    std::thread([&seenElsewhere] { seenElsewhere = currentMonotonicMillis(); }).join();
    EXPECT_EQ(seenElsewhere, 7000);
  }
  // Back on the steady clock, which a fixed wall clock neither stops nor steps.
  const FixedUtcClock wall(0);
  const qint64 first = currentMonotonicMillis();
  EXPECT_LE(first, currentMonotonicMillis());
}

}  // namespace
