/*
 * Exercises chunked writing and reading of a single attachment file. Writes are checked for their
 * result code, the number of bytes reported, the log message and the content left on disk. Reads
 * are checked for clamping to the file's end and to the largest chunk. Most tests first create a
 * 200-byte file through a separate, short-lived AttachmentFile and then work on it with a new one,
 * because the first access decides the mode in which the file is opened.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "LogCapture.h"
#include "impl/AttachmentFile.h"

using client_server_protocol::AppendAttachmentChunkError;
using attachment_file_storage_impl::AttachmentFile;

namespace {

QByteArray bytes(int size, char fill) { return QByteArray(size, fill); }

class AttachmentFileTest : public testing::Test {
 protected:
  QString path() const { return m_directory.filePath(QStringLiteral("a/b/file")); }

  // The marker keeps a file that cannot be opened apart from one that is empty.
  QByteArray contents() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  // A file of 200 bytes 'x' written through its own AttachmentFile.
  void prepare200() {
    // A local object, so the file is closed again before a test opens it with its own
    // AttachmentFile.
    AttachmentFile file(1, path());
    qint64 written = -1;
    ASSERT_EQ(file.writeAttachmentChunk(0, bytes(200, 'x'), 200, &written),
              AppendAttachmentChunkError::NoError);
    ASSERT_EQ(written, 200);
  }

  QTemporaryDir m_directory;
};

TEST_F(AttachmentFileTest, chunkWritesAnswerWithTheirCodes) {
  // `reportedSize` is the total size the uploader claims, which limits where a chunk may end. A
  // null `logStart` means that no critical message is expected.
  struct Case {
    const char *name;
    qint64 offset;
    int length;
    qint64 reportedSize;
    AppendAttachmentChunkError expected;
    QByteArray contentsAfter;
    const char *logStart;
  };
  const QByteArray x200 = bytes(200, 'x');
  // An accepted chunk also sets the new end of the file: 10 bytes at offset 50 leave 60 bytes, and
  // the old bytes 60 to 199 are gone. The limit is inclusive, so 200 + 5 fits a size of 205, while
  // 50 + 151 = 201 exceeds 200. That last case must be refused before the file is truncated, or
  // the upload would lose data it already had.
  const Case cases[] = {
      {"second half", 100, 100, 300, AppendAttachmentChunkError::NoError,
       bytes(100, 'x') + bytes(100, 'y'), nullptr},
      {"rewind truncates", 50, 10, 200, AppendAttachmentChunkError::NoError,
       bytes(50, 'x') + bytes(10, 'y'), nullptr},
      {"beyond the end", 300, 10, 400, AppendAttachmentChunkError::WrongChunkOffsetError, x200,
       "Chunk offset is greater than file size:"},
      {"negative offset", -1, 10, 400, AppendAttachmentChunkError::WrongChunkOffsetError, x200,
       "Chunk offset differs from file size:"},
      {"ends past the size", 200, 1, 200, AppendAttachmentChunkError::ChunkDataTooLongError, x200,
       "chunkData too long:"},
      {"rewind too long keeps the file", 50, 151, 200,
       AppendAttachmentChunkError::ChunkDataTooLongError, x200, "chunkData too long:"},
      {"ends exactly at the size", 200, 5, 205, AppendAttachmentChunkError::NoError,
       x200 + bytes(5, 'y'), nullptr},
      {"empty chunk at the end", 200, 0, 200, AppendAttachmentChunkError::NoError, x200, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Accepted chunks alter the file, so each case starts again from 200 bytes of 'x'.
    QFile::remove(path());
    prepare200();
    AttachmentFile file(1, path());
    qint64 written = -1;
    test_support::LogCapture log;
    EXPECT_EQ(file.writeAttachmentChunk(c.offset, bytes(c.length, 'y'), c.reportedSize, &written),
              c.expected);
    // A refusal has to set the count to 0; the preset -1 would show if it were left alone.
    EXPECT_EQ(written, c.expected == AppendAttachmentChunkError::NoError ? c.length : 0);
    // Read through a second handle while `file` still exists, so the bytes must have reached the
    // file when the write returned.
    EXPECT_EQ(contents(), c.contentsAfter);
    const QStringList critical = log.texts(QtCriticalMsg);
    if (c.logStart) {
      ASSERT_EQ(critical.size(), 1);
      EXPECT_TRUE(critical.first().startsWith(QLatin1String(c.logStart))) << critical.first().toStdString();
    } else {
      EXPECT_TRUE(critical.isEmpty()) << critical.join(QLatin1Char('\n')).toStdString();
    }
  }
}

TEST_F(AttachmentFileTest, twoChunksMakeTheWholeFile) {
  AttachmentFile file(1, path());
  qint64 written = 0;
  EXPECT_EQ(file.writeAttachmentChunk(0, bytes(100, 'a'), 200, &written),
            AppendAttachmentChunkError::NoError);
  // The second chunk starts at offset 100, exactly where the first one ended, and goes through the
  // same open file.
  EXPECT_EQ(file.writeAttachmentChunk(100, bytes(100, 'b'), 200, &written),
            AppendAttachmentChunkError::NoError);
  EXPECT_EQ(contents(), bytes(100, 'a') + bytes(100, 'b'));
}

TEST_F(AttachmentFileTest, aFileOpenedByAReadRefusesWrites) {
  prepare200();
  AttachmentFile file(1, path());
  QByteArray data;
  ASSERT_TRUE(file.readAttachmentChunk(0, 10, &data));
  EXPECT_EQ(data, bytes(10, 'x'));
  test_support::LogCapture log;
  qint64 written = -1;
  // Offset 200 would append and offset 100 would rewind. Both fail because the earlier read left
  // the file open as read-only, and neither may reopen it or shorten it.
  EXPECT_EQ(file.writeAttachmentChunk(200, bytes(5, 'y'), 300, &written),
            AppendAttachmentChunkError::FileWriteError);
  EXPECT_EQ(file.writeAttachmentChunk(100, bytes(5, 'y'), 300, &written),
            AppendAttachmentChunkError::FileWriteError);
  EXPECT_EQ(contents(), bytes(200, 'x'));
  EXPECT_EQ(file.openMode(), QIODevice::ReadOnly);
}

TEST_F(AttachmentFileTest, readsTakeNoMoreThanTheFileHolds) {
  prepare200();
  AttachmentFile file(1, path());
  struct Case {
    const char *name;
    qint64 offset;
    int length;
    QByteArray expected;
  };
  // With 200 bytes in the file, a read of 50 at offset 190 yields the last 10. Reading at or past
  // the end is a success with empty data, not an error.
  const Case cases[] = {
      {"middle", 190, 5, bytes(5, 'x')},
      {"across the end", 190, 50, bytes(10, 'x')},
      {"at the end", 200, 10, QByteArray()},
      {"past the end", 500, 10, QByteArray()},
      {"2 GiB", 0, std::numeric_limits<int>::max(), bytes(200, 'x')},
      {"zero", 0, 0, QByteArray()},
      {"negative", 0, -1, QByteArray()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray data("old");
    test_support::LogCapture log;
    EXPECT_TRUE(file.readAttachmentChunk(c.offset, c.length, &data));
    EXPECT_EQ(data, c.expected);
    // The buffer may not grow to the requested length, which matters most in the case of 2 GiB.
    EXPECT_LE(data.capacity(), 200);
    EXPECT_TRUE(log.isEmpty()) << log.texts().join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(AttachmentFileTest, zeroLengthReadsDoNotOpenTheFile) {
  AttachmentFile file(1, path());
  QByteArray data;
  // No file exists at this path, so success also shows that the length is checked before any
  // attempt to open.
  EXPECT_TRUE(file.readAttachmentChunk(0, 0, &data));
  EXPECT_TRUE(file.readAttachmentChunk(0, -1, &data));
  EXPECT_FALSE(file.isOpen());
}

TEST_F(AttachmentFileTest, aReadOfAMissingFileFails) {
  AttachmentFile file(1, path());
  QByteArray data("old");
  test_support::LogCapture log;
  EXPECT_FALSE(file.readAttachmentChunk(0, 10, &data));
  // Unlike an empty read, which clears the buffer, a failed one keeps its old content.
  EXPECT_EQ(data, QByteArray("old"));
  ASSERT_EQ(log.texts(QtCriticalMsg).size(), 1);
  EXPECT_TRUE(log.texts(QtCriticalMsg).first().startsWith(
      QLatin1String("Cannot open the file for reading:")));
  EXPECT_FALSE(file.isOpen());
}

TEST_F(AttachmentFileTest, aLargeReadIsCappedToOneFrame) {
  // Larger than the cap by 100 bytes, so it is the cap and not the end of the file that limits the
  // read.
  const qint64 size = AttachmentFile::kMaxChunkLength + 100;
  {
    AttachmentFile file(1, path());
    qint64 written = 0;
    ASSERT_EQ(file.writeAttachmentChunk(0, bytes(size, 'z'), size, &written),
              AppendAttachmentChunkError::NoError);
  }
  AttachmentFile file(1, path());
  QByteArray data;
  ASSERT_TRUE(file.readAttachmentChunk(0, std::numeric_limits<int>::max(), &data));
  // Written as a number on purpose of comparison: a changed kMaxChunkLength makes this fail
  // instead of passing unnoticed.
  EXPECT_EQ(data.size(), 8384512);
}

}  // namespace
