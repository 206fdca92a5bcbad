/*
 * Checks helpers that turn sizes, durations, times, IPv4 addresses and ratios into text, mostly
 * through tables of inputs and exact expected strings. The tests share no state, and SCOPED_TRACE
 * names the failing row of a table. Only IPv4 is also parsed back, which allows a round trip over
 * sampled addresses.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DataSizeFormatter.h"
#include "Ipv4Util.h"
#include "LogCapture.h"
#include "PercentUtil.h"
#include "TimeRange.h"
#include "TimeTextUtil.h"

namespace {

// Digits past the third are cut off, and a count of 1000 or more moves to the next unit. So 1023 /
// 1024 = 0.999 gives "0.99KB", and 1048575, just under 1024 KB, gives "0.99MB" instead of a
// four-digit KB value.
TEST(FormattingTest, DataSizeNeverRoundsUp) {
  const struct {
    qint64 count;
    const char *text;
  } cases[] = {
      {0, "0B"},
      {999, "999B"},
      {1000, "0.97KB"},
      {1023, "0.99KB"},
      {1024, "1.00KB"},
      {1034, "1.00KB"},
      {1124, "1.09KB"},
      {1536, "1.50KB"},
      {2047, "1.99KB"},
      {15872, "15.5KB"},
      {512000, "500KB"},
      {1048575, "0.99MB"},
      {1048576, "1.00MB"},
      {qint64(5) << 30, "5.00GB"},
      {std::numeric_limits<qint64>::max(), "7.99EB"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(DataSizeFormatter::format(c.count), c.text);
  }
}

TEST(FormattingTest, NegativeDataSizeIsLoggedAsZero) {
  test_support::LogCapture capture;
  EXPECT_EQ(DataSizeFormatter::format(-5), "0B");
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Invalid dataSize: -5"});
}

// Only parts before the first nonzero one are dropped, so 60000 keeps its zeros as "1m:0s:0z" and
// 0 leaves nothing at all. The sign is written once, in front. The lowest qint64 is a case of its
// own because its magnitude does not fit in a qint64.
TEST(FormattingTest, DurationDropsLeadingZeroParts) {
  const struct {
    qint64 millis;
    const char *text;
  } cases[] = {
      {0, ""},
      {5, "5z"},
      {1500, "1s:500z"},
      {60000, "1m:0s:0z"},
      {3600000, "1h:0m:0s:0z"},
      {86400000, "1d:0h:0m:0s:0z"},
      {90061001, "1d:1h:1m:1s:1z"},
      {-1500, "-1s:500z"},
      {std::numeric_limits<qint64>::min(), "-106751991167d:7h:12m:55s:808z"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.millis);
    EXPECT_EQ(formatDuration(c.millis), c.text);
  }
}

TEST(FormattingTest, UtcDateTimes) {
  const QDateTime epoch = utcDateTimeFromMSecs(0);
  EXPECT_EQ(epoch.offsetFromUtc(), 0);
  // An offset of 0 alone would also fit a local time in a zone level with UTC.
  EXPECT_EQ(epoch.timeSpec(), Qt::UTC);
  EXPECT_EQ(formatUtcDateTime(1700000000123, "yyyy-MM-dd HH:mm:ss.zzz"),
            "2023-11-14 22:13:20.123");
  EXPECT_EQ(TimeRange(0, 86400000).toString(), "Jan 1, 1970 00:00:00 - Jan 2, 1970 00:00:00");
  // The null flag is not looked at.
  EXPECT_EQ(TimeRange().toString(), "Jan 1, 1970 00:00:00 - Jan 1, 1970 00:00:00");
  EXPECT_FALSE(TimeRange(1, 2).m_isNull);
}

TEST(FormattingTest, Ipv4TextAndBack) {
  EXPECT_EQ(ipv4ToString(0xC0A80001), "192.168.0.1");
  const struct {
    const char *text;
    bool failed;
    quint32 address;
  } cases[] = {
      {"192.168.0.1", false, 0xC0A80001},
      {"0.0.0.0", false, 0},
      {"255.255.255.255", false, 0xFFFFFFFF},
      {"1.2.3", true, 0},
      {"1.2.3.256", true, 0},
      {"1..2.3", true, 0},
      {"1.2.3.4.5", true, 0},
      {"1.2.-3.4", true, 0},
      {"a.b.c.d", true, 0},
      {"", true, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const Ipv4FromStringResult result = ipv4FromString(c.text);
    EXPECT_EQ(result.m_isFailed, c.failed);
    EXPECT_EQ(result.m_address, c.address);
  }
  // The counter is 64 bits wide because a quint32 could never exceed 0xFFFFFFFF and the loop would
  // not end. The odd step changes all four octets and samples 37 addresses.
  for (quint64 address = 0; address <= 0xFFFFFFFFull; address += 0x01010101ull * 7 + 13) {
    const Ipv4FromStringResult back = ipv4FromString(ipv4ToString(quint32(address)));
    ASSERT_FALSE(back.m_isFailed) << address;
    ASSERT_EQ(back.m_address, quint32(address));
  }
}

// A whole of 0 gives the fixed text "00.00%", unlike the "0.00%" of a zero part. Large results
// switch to six significant digits with an exponent; the 1e12 row expects 2147483647 / 100 in that
// form, not the true ratio.
TEST(FormattingTest, PercentWithTwoDecimals) {
  const struct {
    double part;
    double whole;
    const char *text;
  } cases[] = {
      {1, 3, "33.33%"},  {2, 3, "66.67%"},  {1, 2, "50.00%"},    {1, 8, "12.50%"},
      {3, 3, "100.00%"}, {0, 5, "0.00%"},   {7, 0, "00.00%"},    {0, 0, "00.00%"},
      {1, 1000, "0.10%"}, {-1, 3, "-33.33%"}, {1e12, 1, "2.14748e+07%"},
      {1234565, 100, "1.23456e+06%"},  // an exact tie of the sixth digit goes to even
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + "/" + std::to_string(c.whole));
    EXPECT_EQ(formatPercent(c.part, c.whole), c.text);
  }
}

}  // namespace
