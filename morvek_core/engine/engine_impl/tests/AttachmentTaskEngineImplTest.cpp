/*
 * Exercises the upload and download task engines side by side, since both follow the same rules
 * for creating, updating and deleting a task that belongs to an attachment. Single calls on
 * missing or taken ids log a critical message, while deletion by set passes over ids without a
 * task. The download side also has a sweep that compares completed tasks with the files on disk,
 * tested with real files in the fixture's temporary directory. Events are read from m_domainEvents
 * unless a test installs its own handler.
 */
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentDownloadTaskUpdatedEngineEvent.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "AttachmentUploadTaskUpdatedEngineEvent.h"
#include "DomainEngineTestFixture.h"
#include "LogCapture.h"

namespace engine_impl_test {
namespace {

class AttachmentTaskEngineImplTest : public DomainEngineTest {
 protected:
  // Message 100 is the parent of the attachments in these tests. Each test adds the attachments
  // itself, before any task that refers to them.
  void SetUp() override {
    DomainEngineTest::SetUp();
    addUser(1);
    addRoom(10);
    addMessage(messageOf(100, 1, 10));
    m_uploads = m_engine->attachmentUploadTaskEngine();
    m_downloads = m_engine->attachmentDownloadTaskEngine();
  }

  // An attachment of `fileSize` bytes whose downloaded file holds `fileBytes` bytes; a negative
  // count leaves the file missing.
  QString addDownloadedAttachment(qint64 attachmentId, qint64 fileSize, int fileBytes,
                                  AttachmentDownloadTaskState state) {
    // Built directly because attachmentOf fixes the size at 10, while the sweep depends on how
    // this size compares with the file.
    Attachment attachment(attachmentId, 100, 10,
                          AttachmentState::ReadyForDownloadFromServerToClient,
                          QStringLiteral("file"), fileSize, QByteArray(), AttachmentProperties(),
                          1000, 1000);
    addAttachment(attachment);
    const QString path = m_directory.filePath(QStringLiteral("download%1").arg(attachmentId));
    // Zero still creates a file, an empty one, which is a different case from a missing file.
    if (fileBytes >= 0) {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(fileBytes, 'x'));
    }
    // The task goes in after its attachment because a foreign key ties it to that row.
    addDownloadTask(attachmentId, path, state);
    return path;
  }

  AttachmentUploadTaskEngine *m_uploads = nullptr;
  AttachmentDownloadTaskEngine *m_downloads = nullptr;
};

TEST_F(AttachmentTaskEngineImplTest, CreateUpdateAndDeleteRefuseWhatIsMissingOrTaken) {
  addAttachment(attachmentOf(1, 100, 10));
  const AttachmentUploadTask upload(1, "/a", AttachmentUploadTaskState::Active);
  const AttachmentDownloadTask download(1, "/b", AttachmentDownloadTaskState::Active);
  // The accepted calls come first, so that attachment 1 has both tasks when the later calls try to
  // create them again.
  m_uploads->createAttachmentUploadTask(upload);
  m_downloads->createAttachmentDownloadTask(download);
  EXPECT_EQ(m_domainEvents, (QStringList{"UploadTaskCreated 1", "DownloadTaskCreated 1"}));
  // Cleared so that the emptiness check at the end covers just the refused calls.
  m_domainEvents.clear();

  // The refusal for a taken attachment quotes the attachment's text, so it is read from the engine
  // instead of being spelled out.
  const QString attachmentText =
      m_engine->attachmentEngine()->attachmentByAttachmentId(1).toString();
  test_support::LogCapture capture;
  m_uploads->createAttachmentUploadTask(AttachmentUploadTask(2, "/a", upload.state()));
  m_downloads->createAttachmentDownloadTask(AttachmentDownloadTask(2, "/b", download.state()));
  // Path and state both differ from the stored task, so an overwrite would break the final
  // comparison with upload; the download call does the same.
  m_uploads->createAttachmentUploadTask(
      AttachmentUploadTask(1, "/other", AttachmentUploadTaskState::Paused));
  m_downloads->createAttachmentDownloadTask(
      AttachmentDownloadTask(1, "/other", AttachmentDownloadTaskState::Paused));
  m_uploads->updateAttachmentUploadTask(AttachmentUploadTask(3, "/a", upload.state()));
  m_downloads->updateAttachmentDownloadTask(AttachmentDownloadTask(3, "/b", download.state()));
  m_uploads->deleteAttachmentUploadTaskByAttachmentId(3);
  m_downloads->deleteAttachmentDownloadTaskByAttachmentId(3);
  // One capture spans the eight calls, so the list checks their order too: creation without
  // attachment 2, creation for the taken attachment 1, update of 3 and deletion of 3, with upload
  // before download in each pair.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            (QStringList{
                "Attachment not found by attachmentId= 2",
                "Attachment not found by attachmentId= 2",
                "AttachmentUploadTask is already created for this attachment: \"" +
                    attachmentText + "\"",
                "AttachmentDownloadTask is already created for this attachment: \"" +
                    attachmentText + "\"",
                "AttachmentUploadTask not found by attachmentId= 3",
                "AttachmentDownloadTask not found by attachmentId= 3",
                "AttachmentUploadTask not found by attachmentId= 3",
                "AttachmentDownloadTask not found by attachmentId= 3",
            }));
  EXPECT_TRUE(m_domainEvents.isEmpty());
  EXPECT_EQ(m_uploads->attachmentUploadTaskByAttachmentId(1), upload);
  EXPECT_EQ(m_downloads->attachmentDownloadTaskByAttachmentId(1), download);
}

TEST_F(AttachmentTaskEngineImplTest, UpdateCarriesTheOldTaskEvenWhenNothingChanged) {
  addAttachment(attachmentOf(1, 100, 10));
  addUploadTask(1);
  addDownloadTask(1);
  const AttachmentUploadTask storedUpload = m_uploads->attachmentUploadTaskByAttachmentId(1);
  const AttachmentDownloadTask storedDownload =
      m_downloads->attachmentDownloadTaskByAttachmentId(1);
  // The path is the default of addDownloadTask, so this differs from the stored task in its state
  // alone.
  const AttachmentDownloadTask completed(1, "/down", AttachmentDownloadTaskState::Completed);
  QList<AttachmentUploadTask> uploadPair;
  QList<AttachmentDownloadTask> downloadPair;
  // Replaces the handler the fixture installed, so m_domainEvents stays empty in this test.
  m_onEvent = [&](const EngineEvent &event) {
    // The else branch treats anything that is not an upload update as a download update. That is
    // valid because the test triggers just these two kinds; another event would need its own
    // branch before the cast.
    if (event.type().value() == EngineEventType::AttachmentUploadTaskUpdatedEngineEvent) {
      const auto &e = static_cast<const AttachmentUploadTaskUpdatedEngineEvent &>(event);
      uploadPair = {e.attachmentUploadTask(), e.oldAttachmentUploadTask()};
    } else {
      const auto &e = static_cast<const AttachmentDownloadTaskUpdatedEngineEvent &>(event);
      downloadPair = {e.attachmentDownloadTask(), e.oldAttachmentDownloadTask()};
    }
  };
  // Writing back the stored task still raises an event, with the same task as both new and old.
  m_uploads->updateAttachmentUploadTask(storedUpload);
  m_downloads->updateAttachmentDownloadTask(completed);
  EXPECT_EQ(uploadPair, (QList<AttachmentUploadTask>{storedUpload, storedUpload}));
  EXPECT_EQ(downloadPair, (QList<AttachmentDownloadTask>{completed, storedDownload}));
  EXPECT_EQ(m_downloads->attachmentDownloadTaskByAttachmentId(1), completed);
}

TEST_F(AttachmentTaskEngineImplTest, DeletionBySetSkipsIdsWithoutATask) {
  for (const qint64 attachmentId : {1, 2, 3}) {
    addAttachment(attachmentOf(attachmentId, 100, 10));
  }
  // Uploads exist for 1 and 3, downloads for 2 and 3. Task 3 is in neither deletion set, so one
  // task of each kind must remain.
  addUploadTask(1);
  addUploadTask(3);
  addDownloadTask(2);
  addDownloadTask(3);
  test_support::LogCapture capture;
  // Id 2 has an attachment but no upload, and 99 has no attachment either. Both are skipped
  // without a log line, whereas deletion by a single id reports a missing task as critical.
  m_uploads->deleteAttachmentUploadTasksByAttachmentIds(FlatSet<qint64>({1, 2, 99}));
  m_downloads->deleteAttachmentDownloadTasksByAttachmentIds(FlatSet<qint64>({1, 2, 99}));
  EXPECT_TRUE(capture.isEmpty());
  EXPECT_EQ(m_domainEvents, (QStringList{"UploadTaskDeleted 1", "DownloadTaskDeleted 2"}));
  EXPECT_EQ(m_uploads->allAttachmentUploadTasks().size(), 1);
  EXPECT_EQ(m_downloads->allAttachmentDownloadTasks().size(), 1);
}

TEST_F(AttachmentTaskEngineImplTest, SweepDeletesOnlyDanglingCompletedTasks) {
  using State = AttachmentDownloadTaskState;
  // The recorded size is 10 in each row. Completed tasks stay when the file has exactly that size;
  // a size of 7, an empty file or no file marks them as dangling. The active and paused rows have
  // the same defects but must be kept, as their transfer is not finished.
  const struct {
    const char *label;
    qint64 attachmentId;
    int fileBytes;  // negative: no file
    State state;
    bool isDeleted;
  } rows[] = {
      {"completed, file of the attachment's size", 1, 10, State::Completed, false},
      {"completed, file of another size", 2, 7, State::Completed, true},
      {"completed, empty file", 3, 0, State::Completed, true},
      {"completed, file missing", 4, -1, State::Completed, true},
      {"active, file missing", 5, -1, State::Active, false},
      {"paused, file of another size", 6, 3, State::Paused, false},
  };
  for (const auto &row : rows) {
    addDownloadedAttachment(row.attachmentId, 10, row.fileBytes, row.state);
  }
  // A completed task whose attachment is gone, which only a write around the foreign key
  // leaves behind: once the turn is committed, the key is switched off for one raw delete.
  const QString orphanPath = addDownloadedAttachment(7, 10, 10, State::Completed);
  QCoreApplication::processEvents();
  SQLiteDatabase &database = m_sqliteStorage->sqliteDatabase();
  database.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
  database.exec(QStringLiteral("DELETE FROM ATTACHMENT WHERE ATTACHMENT_ID = 7"));
  database.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  // The raw SQL went around the cache, which could still hold attachment 7.
  m_engine->clearStorageCache();
  // Guards the setup: if the attachment could still be found, the orphan case below would test
  // nothing.
  ASSERT_TRUE(m_engine->attachmentEngine()->attachmentByAttachmentId(7).isNull());

  // Started after the lookup above, so that just the sweep's messages are compared.
  test_support::LogCapture capture;
  m_downloads->deleteDanglingAttachmentDownloadTasks();
  for (const auto &row : rows) {
    SCOPED_TRACE(row.label);
    // The task's absence and its deletion event must agree with the row, so a silent deletion
    // fails as well as a wrong one.
    EXPECT_EQ(m_downloads->attachmentDownloadTaskByAttachmentId(row.attachmentId).isNull(),
              row.isDeleted);
    EXPECT_EQ(m_domainEvents.contains(QStringLiteral("DownloadTaskDeleted %1")
                                          .arg(row.attachmentId)),
              row.isDeleted);
  }
  EXPECT_TRUE(m_downloads->attachmentDownloadTaskByAttachmentId(7).isNull());
  // Just the missing attachment is logged as critical. Tasks dropped because of their file cause
  // no such message.
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{"\"Attachment not found by attachmentId=7.\""});
  // Files are never touched.
  EXPECT_TRUE(QFile::exists(orphanPath));
}

TEST_F(AttachmentTaskEngineImplTest, SweepRunsHourly) {
  // The timer is found as a QObject child of the download engine, so no accessor is needed. Its
  // interval is in milliseconds: 60 * 60 * 1000 = 3600000. It must already run and repeat, and the
  // upload engine must have no timer.
  const QList<QTimer *> timers = m_downloads->findChildren<QTimer *>();
  ASSERT_EQ(timers.size(), 1);
  EXPECT_EQ(timers.first()->interval(), 3600000);
  EXPECT_TRUE(timers.first()->isActive());
  EXPECT_FALSE(timers.first()->isSingleShot());
  EXPECT_TRUE(m_uploads->findChildren<QTimer *>().isEmpty());
}

}  // namespace
}  // namespace engine_impl_test
