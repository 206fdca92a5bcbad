/*
 * Covers the text-to-integer parsers and the random helpers. A parser returns whether it succeeded
 * and writes the number to an output argument, which must stay as it was on failure. To see that,
 * the tests preset the output with a value that no successful row expects. The random helpers are
 * tested by their sizes, their limits and a wide statistical range.
 */
#include <gtest/gtest.h>

#include "NumberParsing.h"
#include "RandomUtil.h"

namespace {

TEST(NumberParsingTest, ParsesWithinTheWidthAndLeavesTheOutputOnFailure) {
  const struct {
    const char *text;
    int base;
    bool ok;
    // Failing rows expect the preset 7. The base sets the range of a text: "ff" in base 16 is 255
    // and fits, while "100" in base 16 is 256 and does not.
    quint8 value;
  } uint8Rows[] = {
      {"255", 10, true, 255}, {"0", 10, true, 0},    {"ff", 16, true, 255},
      {"256", 10, false, 7},  {"-1", 10, false, 7},  {"abc", 10, false, 7},
      {"", 10, false, 7},     {"12x", 10, false, 7}, {"100", 16, false, 7},
  };
  for (const auto &row : uint8Rows) {
    SCOPED_TRACE(row.text);
    quint8 value = 7;
    EXPECT_EQ(parseUInt8(QString::fromLatin1(row.text), value, row.base), row.ok);
    EXPECT_EQ(value, row.value);
  }

  const struct {
    const char *text;
    bool ok;
    quint16 value;
  } uint16Rows[] = {
      {"8080", true, 8080}, {"65535", true, 65535}, {"65536", false, 9},
      {"-1", false, 9},     {"80 80", false, 9},
  };
  for (const auto &row : uint16Rows) {
    SCOPED_TRACE(row.text);
    quint16 value = 9;
    // No base is passed, and the texts are read as decimal.
    EXPECT_EQ(parseUInt16(QString::fromLatin1(row.text), value), row.ok);
    EXPECT_EQ(value, row.value);
  }

  const struct {
    const char *text;
    bool ok;
    qint64 value;
  } int64Rows[] = {
      {"-42", true, -42},
      {"9223372036854775807", true, std::numeric_limits<qint64>::max()},
      {"-9223372036854775808", true, std::numeric_limits<qint64>::min()},
      {"9223372036854775808", false, 5},
      {"4.2", false, 5},
  };
  for (const auto &row : int64Rows) {
    SCOPED_TRACE(row.text);
    qint64 value = 5;
    EXPECT_EQ(parseInt64(QString::fromLatin1(row.text), value), row.ok);
    // The largest qint64 is accepted, and one more fails and leaves the preset 5 instead of
    // wrapping around.
    EXPECT_EQ(value, row.value);
  }
}

TEST(RandomUtilTest, RandomBytesHaveTheCountAndDiffer) {
  EXPECT_TRUE(randomBytes(0).isEmpty());
  // A negative count is treated like zero.
  EXPECT_TRUE(randomBytes(-5).isEmpty());
  for (int count : {1, 3, 16, 1000}) {
    EXPECT_EQ(randomBytes(count).size(), count);
  }
  // 128 bits: a repeat means the source is broken, not bad luck.
  EXPECT_NE(randomBytes(16), randomBytes(16));
}

TEST(RandomUtilTest, RandomChanceHonoursItsBounds) {
  int trueCount = 0;
  for (int i = 0; i < 10000; ++i) {
    // A chance of 0 or less never succeeds and one of 1 or more always does. NaN counts as never.
    EXPECT_FALSE(randomChance(0.0));
    EXPECT_FALSE(randomChance(-3.0));
    EXPECT_FALSE(randomChance(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(randomChance(1.0));
    EXPECT_TRUE(randomChance(7.0));
    // Over 10000 draws the expected count is 5000 with a standard deviation of 50, so 4000 and
    // 6000 lie 20 deviations away.
    trueCount += randomChance(0.5) ? 1 : 0;
  }
  // About half; the bounds are many standard deviations wide.
  EXPECT_GT(trueCount, 4000);
  EXPECT_LT(trueCount, 6000);
}

}  // namespace
