/*
 * Pins generalNumberText to the output of C's printf with %g at its default six significant
 * digits, by comparing it with literal texts. The rows cover the switch to exponent form at both
 * ends, as 123456 stays plain while 1234567 becomes 1.23457e+06, the sign of negative zero, and
 * infinities and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeneralNumberFormat.h"

namespace {

TEST(GeneralNumberFormatTest, WritesWhatPrintfWrites) {
  const struct {
    double value;
    const char *text;
  } rows[] = {
      {0, "0"},
      {-0.0, "-0"},
      {3599, "3599"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {123456, "123456"},
      {1234567, "1.23457e+06"},
      // Exact ties of the sixth digit go to the even neighbour.
      {1234565, "1.23456e+06"},
      {1234575, "1.23458e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::max(), "-1.79769e+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(generalNumberText(row.value), QString::fromLatin1(row.text));
  }
}

}  // namespace
