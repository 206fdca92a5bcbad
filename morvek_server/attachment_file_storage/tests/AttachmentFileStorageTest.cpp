/*
 * Exercises the attachment storage from outside, through its own calls and through changes made in
 * the engine. The direct tests write, copy, read and delete files by attachment id and compare the
 * result with what is on disk. The engine tests first create the storage, then change or create
 * attachments, and check that files without an owner disappear while a restored attachment keeps
 * its content. They share the database, server and temporary directory that the fixture builds
 * afresh for each test.
 */
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <limits>

#include "AttachmentEngine.h"
#include "AttachmentStorageTestFixture.h"
#include "LogCapture.h"
#include "RoomEngine.h"
#include "TimeRange.h"
#include "UserEngine.h"

namespace attachment_file_storage_test {
namespace {

using client_server_protocol::AttachmentChunkRequest;

TEST_F(AttachmentStorageTest, oneStoragePerServerObject) {
  AttachmentFileStorage *first = storage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(storage(), first);
  EXPECT_EQ(first->parent(), m_server.get());
  EXPECT_EQ(first->objectName(),
            QStringLiteral("attachment_file_storage_impl::AttachmentFileStorageImpl"));

  // The same directory and engine are used again, so only the server object can tell the two
  // storages apart.
  FakeServer other(m_attachmentsDirectory, m_engine.get());
  AttachmentFileStorage *second = createAttachmentFileStorage(&other);
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first);

  // A plain QObject does not implement the server interface, so creation gives null and one
  // critical message.
  QObject notAServer;
  test_support::LogCapture log;
  EXPECT_EQ(createAttachmentFileStorage(&notAServer), nullptr);
  EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);
}

TEST_F(AttachmentStorageTest, wholeFilesAndThumbnails) {
  const QString path = storage()->attachmentFilePathName(1);
  // The literal pins the layout on disk: two directory levels of two characters, then the rest of
  // the name. A change to it would leave files that are already stored out of reach.
  EXPECT_EQ(path, m_attachmentsDirectory + QStringLiteral("/3d/a8/9ee273be13437e7ecf760f3fbd4dc0e8d1fe"));

  EXPECT_TRUE(storage()->writeAttachmentFile(1, "bytes"));
  EXPECT_EQ(readFile(path), QByteArray("bytes"));
  // Empty data is a real write: it truncates the five bytes to none and still succeeds.
  EXPECT_TRUE(storage()->writeAttachmentFile(1, QByteArray()));
  EXPECT_EQ(readFile(path), QByteArray());

  // A failed read must leave the caller's buffer as it was, which the preset text makes visible.
  QByteArray image("untouched");
  EXPECT_FALSE(storage()->readAttachmentThumbnail(1, &image));
  EXPECT_EQ(image, QByteArray("untouched"));
  EXPECT_TRUE(storage()->writeAttachmentThumbnail(1, "png"));
  EXPECT_EQ(readFile(path + QStringLiteral("_thumb.png")), QByteArray("png"));
  EXPECT_TRUE(storage()->readAttachmentThumbnail(1, &image));
  EXPECT_EQ(image, QByteArray("png"));
}

TEST_F(AttachmentStorageTest, aCopyNeverReplacesAFile) {
  const QString sourcePath = m_directory.filePath(QStringLiteral("upload"));
  ASSERT_TRUE(writeFile(sourcePath, "new"));
  QFile source(sourcePath);
  EXPECT_TRUE(storage()->copyAttachmentFile(2, &source));
  EXPECT_EQ(readFile(storage()->attachmentFilePathName(2)), QByteArray("new"));

  ASSERT_TRUE(storage()->writeAttachmentFile(3, "old"));
  // The source is still readable here, so the refusal comes from the target that already exists.
  EXPECT_FALSE(storage()->copyAttachmentFile(3, &source));
  EXPECT_EQ(readFile(storage()->attachmentFilePathName(3)), QByteArray("old"));

  QFile missing(m_directory.filePath(QStringLiteral("missing")));
  // A failed copy must not leave an empty target behind, because a later copy to the same id would
  // then be refused.
  EXPECT_FALSE(storage()->copyAttachmentFile(4, &missing));
  EXPECT_FALSE(QFileInfo::exists(storage()->attachmentFilePathName(4)));
}

TEST_F(AttachmentStorageTest, deletionTakesTheThumbnailAndTheEmptiedDirectories) {
  struct Case {
    const char *name;
    bool hasFile;
    bool hasThumbnail;
  };
  const Case cases[] = {
      {"file and thumbnail", true, true},
      {"file only", true, false},
      {"thumbnail only", false, true},
      {"nothing", false, false},
  };
  // The cases reuse id 1 without any reset between them. This works because every case ends with
  // the attachments directory itself gone, so the next write has to create the whole path again.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hasFile) {
      ASSERT_TRUE(storage()->writeAttachmentFile(1, "bytes"));
    }
    if (c.hasThumbnail) {
      ASSERT_TRUE(storage()->writeAttachmentThumbnail(1, "png"));
    }
    // Deleting is also a success when there is nothing to delete, as in the last case.
    EXPECT_TRUE(storage()->deleteAttachmentFile(1));
    EXPECT_FALSE(QFileInfo::exists(m_attachmentsDirectory));
  }
}

TEST_F(AttachmentStorageTest, chunkReads) {
  ASSERT_TRUE(storage()->writeAttachmentFile(1, "0123456789"));
  // Request 5 asks attachment 1 for 3 bytes from offset 2, which in "0123456789" are "234".
  EXPECT_EQ(storage()->readAttachmentChunk(AttachmentChunkRequest(5, 1, 2, 3)),
            client_server_protocol::AttachmentChunkResponse(
                5, client_server_protocol::ResponseError(), 1, 2, "234"));

  // About 2 GiB are requested from a ten-byte file. The capacity check shows that the buffer
  // follows what the file holds and not the length the client sent.
  const auto huge = storage()->readAttachmentChunk(
      AttachmentChunkRequest(6, 1, 0, std::numeric_limits<qint32>::max()));
  EXPECT_EQ(huge.data(), QByteArray("0123456789"));
  EXPECT_LE(huge.data().capacity(), 10);

  // A length of zero or less is answered with empty data and no error.
  for (const qint32 length : {0, -1}) {
    const auto empty = storage()->readAttachmentChunk(AttachmentChunkRequest(7, 1, 0, length));
    EXPECT_FALSE(empty.error().isError());
    EXPECT_TRUE(empty.data().isEmpty());
  }

  test_support::LogCapture log;
  // Attachment 2 has no file. The answer still repeats the request id, attachment id and offset,
  // so the client can match the failure to its request.
  const auto missing = storage()->readAttachmentChunk(AttachmentChunkRequest(8, 2, 4, 10));
  EXPECT_EQ(missing, client_server_protocol::AttachmentChunkResponse(
                         8, client_server_protocol::ResponseError(QStringLiteral(
                                "Cannot read attachment chunk")),
                         2, 4, QByteArray()));
}

// One way to make an attachment's files obsolete. The name becomes the test's suffix, so it must
// be unique and hold only letters, digits and underscores.
struct EngineChange {
  const char *name;
  std::function<void(Engine *)> change;
};

class FilesFollowTheEngineTest : public AttachmentStorageTest,
                                 public testing::WithParamInterface<EngineChange> {};

TEST_P(FilesFollowTheEngineTest, fileAndThumbnailAreGone) {
  // Message 101 is the target for the case that moves the attachment; the attachment itself starts
  // at message 100.
  addMessage(101);
  addAttachment(1, 5);
  // This call also creates the storage, which has to exist before the engine change for the files
  // to follow it.
  ASSERT_TRUE(storage()->writeAttachmentFile(1, "bytes"));
  ASSERT_TRUE(storage()->writeAttachmentThumbnail(1, "png"));
  test_support::LogCapture log;
  GetParam().change(m_engine.get());
  EXPECT_FALSE(QFileInfo::exists(storage()->attachmentFilePathName(1)));
  EXPECT_FALSE(QFileInfo::exists(storage()->attachmentFilePathName(1) + "_thumb.png"));
  EXPECT_FALSE(QFileInfo::exists(m_attachmentsDirectory));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FilesFollowTheEngineTest,
    testing::Values(
        EngineChange{"attachmentDeleted",
                     [](Engine *engine) {
                       engine->attachmentEngine()->deleteAttachmentByAttachmentId(1);
                     }},
        EngineChange{"movedToAnotherMessage",
                     [](Engine *engine) {
                       const Attachment stored =
                           engine->attachmentEngine()->attachmentByAttachmentId(1);
                       // All fields are copied from the stored attachment except the message id,
                       // which goes from 100 to 101, so the move is the only change.
                       engine->attachmentEngine()->updateAttachment(Attachment(
                           1, 101, 10, stored.attachmentState(), stored.fileName(),
                           stored.fileSize(), stored.fileChecksum(), stored.properties(),
                           stored.createdUtcMillis(), stored.lastModifiedUtcMillis()));
                       // Confirms that the engine accepted the move. A failed ASSERT leaves only
                       // this lambda, so the file checks in the test body still run.
                       ASSERT_EQ(engine->attachmentEngine()->attachmentByAttachmentId(1)
                                     .textMessageId(),
                                 101);
                     }},
        EngineChange{"roomDeleted",
                     [](Engine *engine) { engine->roomEngine()->deleteRoomByRoomId(10); }},
        EngineChange{"historyCleared",
                     [](Engine *engine) {
                       // The range starts at 0 and has no practical end, so it covers the
                       // fixture's messages with their time of 1000.
                       engine->roomEngine()->clearChatHistory(
                           10, TimeRange(0, std::numeric_limits<qint64>::max()));
                     }},
        EngineChange{"userDeleted",
                     [](Engine *engine) { engine->userEngine()->deleteUserByUserId(1); }}),
    [](const testing::TestParamInfo<EngineChange> &info) { return std::string(info.param.name); });

TEST_F(AttachmentStorageTest, aNewAttachmentStartsWithoutTheLeftoversAtItsPath) {
  // Called only to create the storage, so that it is there when the engine creates the attachment.
  storage();
  // Asking for the next id uses one up, so the engine gets the one after it; the id check after
  // the creation confirms this.
  const qint64 next = m_storage->attachmentDao()->nextAttachmentId() + 1;
  const QString path = storage()->attachmentFilePathName(next);
  ASSERT_TRUE(writeFile(path, "stale"));
  ASSERT_TRUE(writeFile(path + QStringLiteral("_thumb.png"), "stale png"));

  test_support::LogCapture log;
  const Attachment created =
      m_engine->attachmentEngine()->createAttachment(100, QStringLiteral("new.bin"), 5);
  ASSERT_EQ(created.attachmentId(), next);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("_thumb.png")));
  // A single warning covers both the file and its thumbnail.
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{QStringLiteral("Leftover attachment file deleted for attachmentId: %1")
                            .arg(next)});
  // The new attachment must not show the old thumbnail, and its upload must go through: a copy
  // refuses an existing target, so it would fail if the stale file were still there.
  QByteArray image;
  EXPECT_FALSE(storage()->readAttachmentThumbnail(next, &image));
  QFile source(m_directory.filePath(QStringLiteral("upload")));
  ASSERT_TRUE(writeFile(source.fileName(), "fresh"));
  EXPECT_TRUE(storage()->copyAttachmentFile(next, &source));
  EXPECT_EQ(readFile(path), QByteArray("fresh"));
}

TEST_F(AttachmentStorageTest, aRestoredAttachmentKeepsItsFile) {
  storage();
  const QString path = storage()->attachmentFilePathName(50);
  ASSERT_TRUE(writeFile(path, "kept"));
  test_support::LogCapture log;
  // Here the caller brings the id along, so the file at that path is the attachment's own content
  // and must stay, without a warning. The size of 4 matches "kept".
  m_engine->attachmentEngine()->createAttachment(
      Attachment(50, 100, 10, AttachmentState::ReadyForDownloadFromServerToClient,
                 QStringLiteral("f"), 4, QByteArray(), AttachmentProperties(), 1000, 1000),
      false);
  EXPECT_EQ(readFile(path), QByteArray("kept"));
  EXPECT_TRUE(log.texts(QtWarningMsg).isEmpty());
}

}  // namespace
}  // namespace attachment_file_storage_test
