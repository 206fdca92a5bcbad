/*
 * Tests reading, writing and opening files in a temporary directory, for success and for failure.
 * Data is written and read back through the same pair of functions, with sizes chosen around the
 * read pieces and at zero. Failures must return false or null, log one critical message each and
 * leave the caller's buffer as it was.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "FileUtil.h"
#include "LogCapture.h"

namespace {

class FileUtilTest : public testing::Test {
 protected:
  QString path(const QString &name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
};

TEST_F(FileUtilTest, WriteAllThenReadAllRoundTripsAcrossPieces) {
  // More than one 1 MiB read piece, not a multiple of it.
  QByteArray data(3 * 1048576 + 17, Qt::Uninitialized);
  for (qsizetype i = 0; i < data.size(); ++i) {
    // The bytes repeat every 251 positions, which doesn't divide 1 MiB, so a lost or swapped piece
    // would be noticed.
    data[i] = char(i * 31 % 251);
  }
  ASSERT_TRUE(FileUtil::writeAll(path("big.bin"), data));
  QByteArray read;
  ASSERT_TRUE(FileUtil::readAll(path("big.bin"), &read));
  EXPECT_EQ(read, data);

  // Writing again truncates.
  ASSERT_TRUE(FileUtil::writeAll(path("big.bin"), "short"));
  ASSERT_TRUE(FileUtil::readAll(path("big.bin"), &read));
  // Also shows that readAll() replaces the buffer's 3 MiB of old content instead of appending.
  EXPECT_EQ(read, "short");
}

TEST_F(FileUtilTest, EmptyFilesAndEmptyData) {
  ASSERT_TRUE(FileUtil::writeAll(path("empty"), "previous"));
  ASSERT_TRUE(FileUtil::writeAll(path("empty"), QByteArray()));
  EXPECT_EQ(QFileInfo(path("empty")).size(), 0);
  // Starts non-empty, since an empty file must clear the buffer and still count as success.
  QByteArray read = "unchanged?";
  ASSERT_TRUE(FileUtil::readAll(path("empty"), &read));
  EXPECT_TRUE(read.isEmpty());
}

TEST_F(FileUtilTest, FailuresAreLoggedAndLeaveTheOutput) {
  test_support::LogCapture capture;
  QByteArray read = "kept";

  const QString missing = path("missing.txt");
  EXPECT_FALSE(FileUtil::readAll(missing, &read));
  EXPECT_EQ(read, "kept");

  ASSERT_TRUE(QDir(m_dir.path()).mkdir("adir"));
  // A directory exists, so this gets past the existence check and fails on opening, with a
  // different message.
  EXPECT_FALSE(FileUtil::readAll(path("adir"), &read));
  EXPECT_EQ(read, "kept");

  const QString noParent = path("no/such/dir/file.txt");
  EXPECT_FALSE(FileUtil::writeAll(noParent, "data"));
  EXPECT_EQ(FileUtil::open(noParent, QIODevice::ReadOnly, nullptr), nullptr);

  const QStringList texts = capture.texts(QtCriticalMsg);
  // Asserted, as the lines below index the list. The texts stand in the order of the four failing
  // calls above.
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts[0], "File does not exist: \"" + missing + "\" .");
  EXPECT_TRUE(texts[1].startsWith("Cannot open file: \"" + path("adir") + "\" ; \""))
      << texts[1].toStdString();
  EXPECT_EQ(texts[2], "Failed to open File:  \"" + noParent +
                          "\" OpenMode( \"Truncate|WriteOnly\" )");
  EXPECT_EQ(texts[3], "Failed to open File:  \"" + noParent +
                          "\" OpenMode( \"ReadOnly\" )");
}

TEST_F(FileUtilTest, OpenGivesTheFileToItsParent) {
  // The parent deletes the file at the end of the test, so there is no delete here.
  QObject parent;
  QFile *file = FileUtil::open(path("owned.txt"), QIODevice::WriteOnly, &parent);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->parent(), &parent);
  EXPECT_TRUE(file->isOpen());
}

}  // namespace
