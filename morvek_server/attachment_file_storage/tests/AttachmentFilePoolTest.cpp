/*
 * Exercises how the pool hands out an AttachmentFile by id and drops it once it has been idle. The
 * fixture stores a ten-byte file for id 7 at the path the pool will look up. Expiry is then driven
 * in three ways: by firing the file's timer by hand, by letting a short real timeout pass, and by
 * sending the timeout signal from an unrelated object.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include "GreenTimer.h"
#include "LogCapture.h"
#include "impl/AttachmentFile.h"
#include "impl/AttachmentFilePaths.h"
#include "impl/AttachmentFilePool.h"

using namespace attachment_file_storage_impl;

namespace {

GreenTimer *timerOf(AttachmentFile *file) {
  // Found by object name among the direct children, so renaming the timer makes this return null.
  return file->findChild<GreenTimer *>(QStringLiteral("timeoutTimer"), Qt::FindDirectChildrenOnly);
}

class AttachmentFilePoolTest : public testing::Test {
 protected:
  void SetUp() override {
    const QString path = attachmentFilePathName(m_directory.path(), 7);
    ASSERT_TRUE(ensureDirectoryExists(path.left(path.lastIndexOf(QLatin1Char('/')))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
  }

  QTemporaryDir m_directory;
  AttachmentFilePool m_pool{m_directory.path(), nullptr};
};

TEST_F(AttachmentFilePoolTest, aLookupKeepsTheFileAndRestartsItsIdleTimer) {
  AttachmentFile *file = m_pool.attachmentFile(7);
  GreenTimer *timer = timerOf(file);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 5000);
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_TRUE(timer->isActive());

  // Stopped first, so that the active state checked below can only come from the second lookup.
  timer->stop();
  EXPECT_EQ(m_pool.attachmentFile(7), file);
  EXPECT_EQ(timerOf(file), timer);
  EXPECT_TRUE(timer->isActive());
}

TEST_F(AttachmentFilePoolTest, theIdleTimeoutClosesTheFileAndTheNextLookupStartsAfresh) {
  AttachmentFile *file = m_pool.attachmentFile(7);
  QByteArray data;
  ASSERT_TRUE(file->readAttachmentChunk(0, 4, &data));
  ASSERT_TRUE(file->isOpen());

  timerOf(file)->fire();
  EXPECT_FALSE(m_pool.contains(7));

  // The read above had opened the file, so a closed one here shows that no old state was carried
  // over.
  AttachmentFile *fresh = m_pool.attachmentFile(7);
  EXPECT_TRUE(m_pool.contains(7));
  EXPECT_FALSE(fresh->isOpen());
}

TEST_F(AttachmentFilePoolTest, anIdleFileIsClosedByItsOwnTimer) {
  m_pool.setIdleTimeout(1);
  m_pool.attachmentFile(7);
  // Only an upper limit for a slow machine: when it is reached the id is still pooled, and the
  // last check fails instead of the loop hanging.
  const QDeadlineTimer deadline(60000);
  while (m_pool.contains(7) && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  EXPECT_FALSE(m_pool.contains(7));
}

TEST_F(AttachmentFilePoolTest, aTimeoutFromAnotherSenderIsRefused) {
  GreenTimer stray;
  QObject::connect(&stray, SIGNAL(timeout()), &m_pool, SLOT(onAttachmentFileTimeout()));
  m_pool.attachmentFile(7);
  test_support::LogCapture log;
  stray.fire();
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("AttachmentFile type expected")});
  EXPECT_TRUE(m_pool.contains(7));
}

}  // namespace
