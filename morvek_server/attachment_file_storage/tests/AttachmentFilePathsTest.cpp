/*
 * Pins where attachment files lie on disk and how their directories are made and removed. Expected
 * paths are fixed texts, because a change in the scheme would leave stored files out of reach. The
 * directory tests work in a temporary root that is deleted with its object.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "impl/AttachmentFilePaths.h"

using namespace attachment_file_storage_impl;

namespace {

// Digests taken with Python's hashlib over struct.pack('<q', id).
TEST(AttachmentFilePathsTest, pathsComeFromTheDigestOfTheLittleEndianId) {
  // The 40 hex digits are split into 2, 2 and 36: two directory levels and the file name.
  EXPECT_EQ(attachmentFilePathName(QStringLiteral("/d"), 1),
            QStringLiteral("/d/3d/a8/9ee273be13437e7ecf760f3fbd4dc0e8d1fe"));
  EXPECT_EQ(attachmentFilePathName(QStringLiteral("/d"), 2),
            QStringLiteral("/d/b0/aa/4b549f325cca9c9dfa6ce1bd6072aeaeac71"));
  EXPECT_EQ(attachmentThumbnailFilePathName(attachmentFilePathName(QStringLiteral("/d"), 1)),
            QStringLiteral("/d/3d/a8/9ee273be13437e7ecf760f3fbd4dc0e8d1fe_thumb.png"));
}

TEST(AttachmentFilePathsTest, relativeDirectoriesAreRefused) {
  QTemporaryDir root;
  EXPECT_FALSE(ensureDirectoryExists(QStringLiteral("relative/dir")));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative")));
  // Both missing levels, a and then b, are created by one call.
  EXPECT_TRUE(ensureDirectoryExists(root.filePath(QStringLiteral("a/b"))));
  EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("a/b"))).isDir());
}

TEST(AttachmentFilePathsTest, removingTheLastFileRemovesUpToThreeEmptiedDirectories) {
  QTemporaryDir root;
  const QString attachments = root.filePath(QStringLiteral("attachments"));
  // Ids 1 and 2 lie under 3d/a8 and b0/aa, so they share only the attachments directory. Removing
  // the first therefore stops there, while removing the second takes aa, b0 and attachments.
  const QString first = attachmentFilePathName(attachments, 1);
  const QString second = attachmentFilePathName(attachments, 2);
  for (const QString &path : {first, second}) {
    ASSERT_TRUE(ensureDirectoryExists(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  EXPECT_TRUE(removeFileAndEmptiedDirectories(first));
  EXPECT_FALSE(QFileInfo::exists(attachments + QStringLiteral("/3d")));
  EXPECT_TRUE(QFileInfo::exists(second));

  EXPECT_TRUE(removeFileAndEmptiedDirectories(second));
  EXPECT_FALSE(QFileInfo::exists(attachments));
  // Nothing above the attachments directory is touched.
  EXPECT_TRUE(QFileInfo(root.path()).isDir());

  // Nothing there is no failure.
  EXPECT_TRUE(removeFileAndEmptiedDirectories(first));
}

}  // namespace
