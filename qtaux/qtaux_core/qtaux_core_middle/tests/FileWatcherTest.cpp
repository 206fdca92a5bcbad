/*
 * Polls a FileWatcher by hand and checks which signals service() emits as a path gains, changes
 * and loses its file. The fixture supplies a temporary directory and a log of signal names:
 * watch() fills the log through its connections and takeSignals() empties it, so a check sees only
 * what happened since the one before. watch() has to run before the service() calls under test,
 * because signals emitted earlier go unrecorded.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileWatcher.h"

namespace {

class FileWatcherTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  // Signals since the last call, by name.
  QStringList takeSignals() {
    QStringList taken = m_signals;
    m_signals.clear();
    return taken;
  }

  void watch(FileWatcher &watcher) {
    QObject::connect(&watcher, &FileWatcher::fileCreated, [this] { m_signals << "created"; });
    QObject::connect(&watcher, &FileWatcher::fileDeleted, [this] { m_signals << "deleted"; });
    QObject::connect(&watcher, &FileWatcher::fileTouched, [this] { m_signals << "touched"; });
    QObject::connect(&watcher, &FileWatcher::fileEitherCreatedOrDeletedOrTouched,
                     [this] { m_signals << "any"; });
  }

  // Sets an explicit time, so the two changes in the first test lie 5000 ms apart however coarse
  // the file system's clock is. ReadWrite keeps the content. A failed ASSERT leaves only this
  // helper, not the calling test.
  static void setModified(const QString &path, qint64 msecsSinceEpoch) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch),
                                 QFileDevice::FileModificationTime));
  }

  QTemporaryDir m_dir;
  QStringList m_signals;
};

TEST_F(FileWatcherTest, ReportsCreationChangeAndDeletion) {
  const QString path = m_dir.filePath("cert.pem");
  FileWatcher watcher(path, nullptr);
  watch(watcher);

  watcher.service();
  EXPECT_TRUE(takeSignals().isEmpty());

  {
    // The inner scope closes the file before setModified() opens it again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  setModified(path, 1600000000000);
  watcher.service();
  // The list comparison also fixes the order: the specific signal first, then the general one.
  EXPECT_EQ(takeSignals(), (QStringList{"created", "any"}));
  watcher.service();
  EXPECT_TRUE(takeSignals().isEmpty());

  setModified(path, 1600000005000);
  watcher.service();
  EXPECT_EQ(takeSignals(), (QStringList{"touched", "any"}));

  ASSERT_TRUE(QFile::remove(path));
  watcher.service();
  EXPECT_EQ(takeSignals(), (QStringList{"deleted", "any"}));

  // A directory at the path is no file.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("cert.pem"));
  watcher.service();
  EXPECT_TRUE(takeSignals().isEmpty());
}

TEST_F(FileWatcherTest, FileReplacedByDirectoryCountsAsDeleted) {
  const QString path = m_dir.filePath("key.pem");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  FileWatcher watcher(path, nullptr);
  watch(watcher);
  watcher.service();
  EXPECT_TRUE(takeSignals().isEmpty());

  // Both steps fall between two polls, so the watcher sees only a file before and a directory
  // after.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("key.pem"));
  watcher.service();
  EXPECT_EQ(takeSignals(), (QStringList{"deleted", "any"}));
}

}  // namespace
