/*
 * Covers the bounded series of 16-bit ping times, the latency and jitter score computed from it,
 * and the collection that groups series by user number. Series are filled through append(), so its
 * limits on count and width apply to the scored data too.
 */
#include <gtest/gtest.h>

#include "PingTimeSeries.h"
#include "PingTimes.h"

namespace {

PingTimeSeries seriesOf(std::initializer_list<qint64> times) {
  PingTimeSeries series;
  for (qint64 time : times) {
    series.append(time);
  }
  return series;
}

// Appending 1 to 65 pushes out the oldest time, 1, and leaves 2 to 65.
TEST(PingTimeSeriesTest, KeepsTheNewest64Times) {
  PingTimeSeries series;
  for (int time = 1; time <= 65; ++time) {
    series.append(time);
  }
  ASSERT_EQ(series.size(), 64);
  EXPECT_EQ(series.times().first(), 2);
  EXPECT_EQ(series.times().last(), 65);
}

// Just the low 16 bits survive, read as signed: 0x10005 gives 5 and 0x8000 gives -32768.
TEST(PingTimeSeriesTest, TruncatesTimesTo16Bits) {
  EXPECT_EQ(seriesOf({0x10005, 0x8000}).times(), (QList<qint16>{5, -32768}));
}

// Latency is the mean time and jitter the mean absolute difference between neighbours, both
// without fractions. For 10, 30, 20 that is 60/3 = 20 and (20+10)/2 = 15.
TEST(PingTimeSeriesTest, Scores) {
  struct Case {
    const char *name;
    PingTimeSeries series;
    PingScore expected;
  };
  // 32 times of 32767 and 32 of 0 average 16383.5, cut to 16383, while each neighbouring pair
  // differs by 32767.
  PingTimeSeries full;
  for (int i = 0; i < 64; ++i) {
    full.append(i % 2 == 0 ? 32767 : 0);
  }
  const Case cases[] = {
      {"empty", PingTimeSeries(), PingScore(0, 0)},
      {"single", seriesOf({42}), PingScore(42, 0)},
      {"10 30 20", seriesOf({10, 30, 20}), PingScore(20, 15)},
      {"fractions dropped", seriesOf({1, 2, 4}), PingScore(2, 1)},
      // Sums far beyond 16 bits.
      {"large times", seriesOf({32767, 32767, 32767}), PingScore(32767, 0)},
      {"large differences", full, PingScore(16383, 32767)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.series.score(), c.expected);
  }
}

TEST(PingTimeSeriesTest, LastGivesTheNewestInStoredOrder) {
  const PingTimeSeries series = seriesOf({1, 2, 3, 4, 5});
  EXPECT_EQ(series.last(2).times(), (QList<qint16>{4, 5}));
  EXPECT_EQ(series.last(100), series);
  EXPECT_TRUE(series.last(0).isEmpty());
  EXPECT_TRUE(series.last(-1).isEmpty());
}

// Inserting under an existing number adds a second series instead of replacing the first, and
// equal numbers print in insertion order.
TEST(PingTimesTest, PrintsOnePairPerSeriesInUserOrder) {
  PingTimes pingTimes;
  EXPECT_EQ(pingTimes.toString(), "PingTimes[]");
  pingTimes.insert(9, seriesOf({5}));
  pingTimes.insert(3, seriesOf({10, 20}));
  pingTimes.insert(3, seriesOf({}));
  EXPECT_EQ(pingTimes.toString(), "PingTimes[3={10,20}, 3={}, 9={5}]");
}

}  // namespace
