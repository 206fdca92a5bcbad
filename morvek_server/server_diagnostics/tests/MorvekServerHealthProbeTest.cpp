#include <gmock/gmock.h>

#include <QTemporaryDir>
#include <memory>

#include "CreateStorageCache.h"
#include "EngineImpl.h"
#include "MorvekServerHealthProbe.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "UtcClock.h"

namespace {

TEST(MorvekServerHealthProbeTest, SamplesAtOnceThenAtMostOncePerSecond) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  auto *storage = new storage_impl::StorageImpl(directory.filePath(QStringLiteral("db.db")));
  engine_impl::EngineImpl engine(storage_cache_impl::createStorageCache(storage, nullptr));

  FixedUtcClock clock(1000000);
  MorvekServerHealthProbe probe(&engine, directory.filePath(QStringLiteral("attachments")),
                                nullptr);
  clock.set(1005000);
  const MorvekServerHealth first = probe.serverHealth();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.samplingTimestampInMillis(), 1005000);
  EXPECT_EQ(first.serverUptimeInMillis(), 5000);
  EXPECT_GT(first.totalRamInBytes(), 0);
  EXPECT_EQ(first.tcpDataInputInBytesPerSecond(), 0);
  EXPECT_EQ(first.udpDataOutputInBytesPerSecond(), 0);

  clock.set(1006000);
  EXPECT_EQ(probe.serverHealth().samplingTimestampInMillis(), 1005000);
  clock.set(1006001);
  const MorvekServerHealth second = probe.serverHealth();
  EXPECT_EQ(second.samplingTimestampInMillis(), 1006001);
  EXPECT_EQ(second.serverUptimeInMillis(), 6001);
}

}  // namespace
