#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "DiskUseInfoMonitor.h"
#include "SystemInfoTestUtil.h"
#include "impl/DiskUseInfoWorker.h"

namespace {

using system_info_kit_impl::DiskUseInfoWorker;

class DiskUseInfoTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  void writeFile(const QString &relative, qsizetype size) {
    QFile file(m_dir.filePath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
  }

  // A worker made here is deleted here, so that no thread outlives the test.
  std::optional<DiskUseInfo> fetch(const QString &path) {
    std::unique_ptr<DiskUseInfoWorker> worker(DiskUseInfoWorker::workerForPath(path));
    return worker->fetch();
  }

  static int workerCount() {
    int count = 0;
    for (QObject *child : QCoreApplication::instance()->children()) {
      count += qobject_cast<DiskUseInfoWorker *>(child) != nullptr;
    }
    return count;
  }

  QTemporaryDir m_dir;
};

TEST_F(DiskUseInfoTest, UsedBytesAreTheRegularFilesBelowTheDirectory) {
  QDir(m_dir.path()).mkpath("tree/sub/deeper");
  QDir(m_dir.path()).mkpath("tree/empty");
  QDir(m_dir.path()).mkpath("tree/.hiddendir");
  writeFile("tree/a.bin", 1000);
  writeFile("tree/sub/b.bin", 2345);
  writeFile("tree/sub/deeper/c.bin", 1);
  writeFile("tree/.hidden", 500);            // not counted
  writeFile("tree/.hiddendir/d.bin", 700);   // not counted
  ASSERT_TRUE(QFile::link(m_dir.filePath("tree/a.bin"), m_dir.filePath("tree/link")));

  const QString tree = m_dir.filePath("tree");
  const std::optional<DiskUseInfo> info = fetch(tree);
  ASSERT_TRUE(info);
  ASSERT_FALSE(info->m_isNull);
  EXPECT_EQ(info->m_path, tree);
  EXPECT_EQ(info->m_usedBytes, 1000 + 2345 + 1);
  const QStorageInfo volume(m_dir.path());
  EXPECT_EQ(info->m_bytesTotal, volume.bytesTotal());
  EXPECT_GT(info->m_bytesFree, 0);
  EXPECT_LE(info->m_bytesFree, info->m_bytesTotal);

  const std::optional<DiskUseInfo> file = fetch(m_dir.filePath("tree/sub/b.bin"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->m_usedBytes, 2345);
}

TEST_F(DiskUseInfoTest, HiddenLinkedOrEmptyContentCountsZeroAndMissingPathsAreNull) {
  QDir(m_dir.path()).mkpath("quiet/empty");
  writeFile("quiet/.hidden", 10);
  writeFile("target.bin", 99);
  ASSERT_TRUE(QFile::link(m_dir.filePath("target.bin"), m_dir.filePath("quiet/link")));
  const std::optional<DiskUseInfo> quiet = fetch(m_dir.filePath("quiet"));
  ASSERT_TRUE(quiet);
  EXPECT_FALSE(quiet->m_isNull);
  EXPECT_EQ(quiet->m_usedBytes, 0);

  const QString later = m_dir.filePath("later");
  const std::optional<DiskUseInfo> missing = fetch(later);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->m_isNull);
  QDir(m_dir.path()).mkdir("later");
  const std::optional<DiskUseInfo> present = fetch(later);
  ASSERT_TRUE(present);
  EXPECT_FALSE(present->m_isNull);
}

TEST_F(DiskUseInfoTest, MonitorsOfOnePathShareOneWorkerThatEndsWithTheLast) {
  const QString path = m_dir.path();
  const int before = workerCount();
  QPointer<DiskUseInfoMonitor> first = createDiskUseInfoMonitor(path, nullptr);
  QPointer<DiskUseInfoMonitor> second = createDiskUseInfoMonitor(path, nullptr);
  QPointer<DiskUseInfoMonitor> otherCase = createDiskUseInfoMonitor(path.toUpper(), nullptr);
  EXPECT_EQ(workerCount(), before + 2);
  QPointer<DiskUseInfoWorker> worker = DiskUseInfoWorker::workerForPath(path);
  EXPECT_TRUE(worker->isRunning());

  EXPECT_TRUE(first->diskUseInfo().m_isNull);
  ASSERT_TRUE(processEventsUntil([&] { return !first->diskUseInfo().m_isNull; }));
  EXPECT_EQ(first->diskUseInfo().m_path, path);

  delete otherCase;
  delete first;
  QCoreApplication::processEvents();
  EXPECT_TRUE(worker);
  EXPECT_TRUE(worker->isRunning());

  delete second;
  ASSERT_TRUE(processEventsUntil([&] { return worker.isNull(); }));
  ASSERT_TRUE(processEventsUntil([&] { return workerCount() == before; }));
}

TEST_F(DiskUseInfoTest, MonitorMadeWhileTheOldWorkerAwaitsDeletionGetsAFreshOne) {
  const QString path = m_dir.path();
  auto *monitor = createDiskUseInfoMonitor(path, nullptr);
  QPointer<DiskUseInfoWorker> old = DiskUseInfoWorker::workerForPath(path);
  delete monitor;
  old->updateRunState();  // what the queued rule does: stops it and schedules its deletion
  EXPECT_FALSE(old->isRunning());

  std::unique_ptr<DiskUseInfoMonitor> next(createDiskUseInfoMonitor(path, nullptr));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  DiskUseInfoWorker *fresh = DiskUseInfoWorker::workerForPath(path);
  EXPECT_TRUE(fresh->isRunning());
  ASSERT_TRUE(processEventsUntil([&] { return !next->diskUseInfo().m_isNull; }));
  next.reset();
  ASSERT_TRUE(processEventsUntil([&] { return workerCount() == 0; }));
}

}  // namespace
