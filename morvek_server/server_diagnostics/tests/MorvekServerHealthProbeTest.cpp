#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <memory>

#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "MorvekServerHealthProbe.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "MonotonicClock.h"
#include "UtcClock.h"

namespace {

// The interval and the uptime are elapsed times, which a step of the wall clock leaves alone;
// the sample's time stamp is the wall clock's.
TEST(MorvekServerHealthProbeTest, SamplesAtOnceThenAtMostOncePerSecond) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  auto *storage = new storage_impl::StorageImpl(directory.filePath(QStringLiteral("db.db")));
  engine_impl::EngineImpl engine(storage_cache_impl::createStorageCache(storage, nullptr));

  FixedMonotonicClock clock(1000000);
  FixedUtcClock wall(1700000000000);
  MorvekServerHealthProbe probe(&engine, directory.filePath(QStringLiteral("attachments")),
                                nullptr);
  clock.set(1005000);
  wall.set(1700000005000);
  const MorvekServerHealth first = probe.serverHealth();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.samplingTimestampInMillis(), 1700000005000);
  EXPECT_EQ(first.serverUptimeInMillis(), 5000);
  EXPECT_GT(first.totalRamInBytes(), 0);
  EXPECT_EQ(first.tcpDataInputInBytesPerSecond(), 0);
  EXPECT_EQ(first.udpDataOutputInBytesPerSecond(), 0);

  // Set back by two hours: the cached sample still expires a second after it was taken.
  wall.set(1700000005000 - 2 * 3600 * 1000);
  clock.set(1006000);
  EXPECT_EQ(probe.serverHealth().samplingTimestampInMillis(), 1700000005000);
  clock.set(1006001);
  const MorvekServerHealth second = probe.serverHealth();
  EXPECT_EQ(second.samplingTimestampInMillis(), 1700000005000 - 2 * 3600 * 1000);
  EXPECT_EQ(second.serverUptimeInMillis(), 6001);
}

}  // namespace
