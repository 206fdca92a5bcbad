/*
 * Checks the null state, the text form and the equality of the server health record. The record is
 * filled through one long positional constructor, so the distinct sample numbers also reveal two
 * swapped arguments in the expected text.
 */
#include <gtest/gtest.h>

#include "MorvekServerHealth.h"

namespace {

TEST(MorvekServerHealthTest, DefaultIsNull) {
  const MorvekServerHealth health;
  EXPECT_TRUE(health.isNull());
  EXPECT_EQ(health.totalCpuUsageInPercents(), 0.0);
  EXPECT_EQ(health.toString(), "MorvekServerHealth[Null]");
}

// Percentages print with six significant digits: 12.5 stays as it is, 1/3 becomes 0.333333 and
// 1234567 becomes 1.23457e+06.
TEST(MorvekServerHealthTest, PrintsEveryMemberButTheFreeDiskSpace) {
  const MorvekServerHealth health(1000, 1700000000000, 500000000000, 123456789, 2048, 4096,
                                  16000000000, 8000000000, 300000000, 12.5, 1.0 / 3.0, 1234567.0,
                                  100, 200, 300, 400);
  EXPECT_FALSE(health.isNull());
  EXPECT_EQ(health.freeDiskSpaceInBytes(), 123456789);
  // Rounding belongs to the text alone; the accessor returns the exact double.
  EXPECT_EQ(health.cpuUsageByCurrentProcessInPercents(), 1.0 / 3.0);
  EXPECT_EQ(health.toString(),
            "MorvekServerHealth[m_serverUptimeInMillis=1000, "
            "m_samplingTimestampInMillis=1700000000000, m_totalDiskSpaceInBytes=500000000000, "
            "m_diskSpaceUsedByDatabaseInBytes=2048, m_diskSpaceUsedByAttachmentsInBytes=4096, "
            "m_totalRamInBytes=16000000000, m_freeRamInBytes=8000000000, "
            "m_ramUsedByCurrentProcessInBytes=300000000, m_totalCpuUsageInPercents=12.5, "
            "m_cpuUsageByCurrentProcessInPercents=0.333333, "
            "m_cpuUsageByMainThreadInPercents=1.23457e+06, m_tcpDataInputInBytesPerSecond=100, "
            "m_tcpDataOutputInBytesPerSecond=200, m_udpDataInputInBytesPerSecond=300, "
            "m_udpDataOutputInBytesPerSecond=400]");
}

// Varies just the fourth argument, free disk space, which toString() leaves out: two records with
// the same text can still be unequal.
TEST(MorvekServerHealthTest, EqualityComparesEveryMember) {
  const auto make = [](qint64 freeDisk) {
    return MorvekServerHealth(1, 2, 3, freeDisk, 5, 6, 7, 8, 9, 1.5, 2.5, 3.5, 10, 11, 12, 13);
  };
  EXPECT_EQ(make(4), make(4));
  EXPECT_NE(make(4), make(5));
  EXPECT_NE(make(4), MorvekServerHealth());
}

}  // namespace
