#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "Attachment.h"
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "FileUtil.h"
#include "NativeTestClient.h"
#include "TextMessageEngine.h"
#include "TurnCommitGate.h"
#include "WebApiTestSupport.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "impl/MorvekHttpServer.h"

namespace {

using client_server_protocol::AppendAttachmentChunkError;
using client_server_protocol::AppendAttachmentChunkRequest;
using client_server_protocol::AppendAttachmentChunkResponse;
using test_support::NativeTestClient;
using test_support::waitUntil;
using web_api_test::CurlAnswer;

constexpr qint64 kChunkSize = 65536;
// SHA-1 of the 131072 bytes i % 251, by Python's hashlib.
const QByteArray kUploadSha1 = QByteArray::fromHex("564e3cea4a332298880258b2896477ce725866e4");

QByteArray uploadData() {
  QByteArray data(2 * kChunkSize, Qt::Uninitialized);
  for (qint64 i = 0; i < data.size(); ++i) {
    data[i] = char(i % 251);
  }
  return data;
}

// A tmpfs mounted on a directory for as long as the object lives; not mounted where the test may
// not mount (then the caller skips).
class TmpfsMount {
 public:
  TmpfsMount(const QString &directory, qint64 sizeBytes) : m_directory(directory) {
    const QByteArray options = "size=" + QByteArray::number(sizeBytes);
    m_isMounted = ::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0,
                          options.constData()) == 0;
  }
  ~TmpfsMount() {
    if (m_isMounted) {
      // Lazily, so that a file still open does not keep the mount after a failed test.
      ::umount2(QFile::encodeName(m_directory).constData(), MNT_DETACH);
    }
  }
  TmpfsMount(const TmpfsMount &) = delete;
  TmpfsMount &operator=(const TmpfsMount &) = delete;

  bool isMounted() const { return m_isMounted; }

 private:
  QString m_directory;
  bool m_isMounted = false;
};

// Alice uploads natively into room 10 and over the web API; what cannot be stored is told to
// her in the answer she waits for, and the upload goes on once it can be stored again.
class StorageFailureTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                     &NetworkMessageProcessor::onNetworkMessage);
    addAliceAndBob({10});
    ASSERT_NE(logIn(&m_alice, 1), nullptr);
  }

  void TearDown() override {
    AttachmentFileStorage::setWriteFailureForTests({});
    setCommitsFail(false);
    WebApiFixture::TearDown();
  }

  AttachmentFileStorage *storage() const { return createAttachmentFileStorage(server()); }

  void setCommitsFail(bool isFailing) {
    int (*refuse)(void *) = [](void *) { return 1; };
    sqlite3_commit_hook(m_sqliteStorage->sqliteDatabase().sqliteConnection(),
                        isFailing ? refuse : nullptr, nullptr);
  }

  qint64 addMessage() {
    return engine()->textMessageEngine()->createTextMessage(
        1, 10, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("m"),
        TextMessageProperties());
  }

  // An attachment of Alice's, open for its upload with the checksum declared.
  qint64 addUpload() {
    const Attachment created = engine()->attachmentEngine()->createAttachment(
        addMessage(), QStringLiteral("upload.bin"), 2 * kChunkSize);
    engine()->attachmentEngine()->updateAttachment(Attachment(
        created.attachmentId(), created.textMessageId(), created.roomId(),
        AttachmentState::UploadFromClientToServerInProgress, created.fileName(),
        created.fileSize(), kUploadSha1, created.properties(), created.createdUtcMillis(),
        created.lastModifiedUtcMillis()));
    return created.attachmentId();
  }

  AttachmentState stateOf(qint64 attachmentId) const {
    return engine()->attachmentEngine()->attachmentByAttachmentId(attachmentId).attachmentState();
  }

  // Sends chunk 0 or 1 of the upload data and returns its answer; null when none comes.
  QSharedPointer<AppendAttachmentChunkResponse> append(qint64 attachmentId, int chunk) {
    const qint32 requestId = m_alice.nextRequestId();
    m_alice.send(AppendAttachmentChunkRequest(requestId, attachmentId, chunk * kChunkSize,
                                              uploadData().sliced(chunk * kChunkSize, kChunkSize)));
    QSharedPointer<AppendAttachmentChunkResponse> found;
    waitUntil([&] {
      for (const auto &message : m_alice.receivedMessages()) {
        const auto response = message.dynamicCast<AppendAttachmentChunkResponse>();
        if (!response.isNull() && response->requestId() == requestId) {
          found = response;
          return true;
        }
      }
      return false;
    });
    if (!found.isNull()) {
      EXPECT_EQ(found->attachmentId(), attachmentId);
    }
    return found;
  }

  AppendAttachmentChunkError::Value appendError(qint64 attachmentId, int chunk) {
    const auto answer = append(attachmentId, chunk);
    if (answer.isNull()) {
      ADD_FAILURE() << "no answer to chunk " << chunk;
      return AppendAttachmentChunkError::UnknownError;
    }
    return answer->appendAttachmentChunkError().value();
  }

  // The upload ends verified, its file holding exactly the data.
  void expectVerified(qint64 attachmentId) {
    EXPECT_TRUE(waitUntil([&] {
      return stateOf(attachmentId) == AttachmentState::ReadyForDownloadFromServerToClient;
    })) << stateOf(attachmentId).name().toStdString();
    QByteArray stored;
    EXPECT_TRUE(FileUtil::readAll(storage()->attachmentFilePathName(attachmentId), &stored));
    EXPECT_EQ(stored, uploadData());
  }

  static QStringList alice() {
    return {QStringLiteral("-H"),
            QStringLiteral("Authorization: ") +
                web_api_test::basicAuthorization(QStringLiteral("alice"),
                                                 QStringLiteral("alice-secret"))};
  }

  CurlAnswer upload(qint64 messageId, const QString &path) {
    return curl(QStringLiteral("/api/v1/messages/%1/attachments").arg(messageId),
                QStringList{QStringLiteral("-H"), QStringLiteral("Expect:"), QStringLiteral("-F"),
                            QStringLiteral("f=@") + path} +
                    alice());
  }

  // The web API's answer to an upload that could not be stored, read whole by the client.
  static void expectStorageWriteFailed(const CurlAnswer &answer) {
    EXPECT_EQ(answer.exitCode, 0) << answer.body.constData();
    EXPECT_EQ(answer.status, 500);
    EXPECT_EQ(answer.json(),
              web_api_test::parsed(R"({"httpStatusCode": 500, "errorText": "Storage write failed"})"))
        << answer.body.constData();
    EXPECT_EQ(answer.header("Content-Type"), "application/json");
    EXPECT_EQ(answer.header("Cache-Control"), "private, max-age=0, s-maxage=0, no-cache, no-store");
    EXPECT_EQ(answer.header("Access-Control-Allow-Methods"), "HEAD, GET, OPTIONS, POST, PUT, DELETE");
    EXPECT_FALSE(answer.header("Access-Control-Allow-Headers").isEmpty());
  }

  NativeTestClient m_alice;
};

// A chunk whose file write fails, or whose turn's COMMIT fails, is answered FileWriteError with
// its request id, the last chunk too, and nothing of it counts: the upload stays open, no
// verification starts, and the same chunk at the same offset is taken once writes succeed.
TEST_F(StorageFailureTest, AChunkThatCannotBeStoredIsAnsweredAndCanBeSentAgain) {
  const struct {
    const char *name;
    bool isCommitFailing;
    int failingChunk;
  } rows[] = {
      {"file write of the first chunk", false, 0},
      {"file write of the last chunk", false, 1},
      // Only the last chunk writes to the database: the upload's new state.
      {"COMMIT of the last chunk", true, 1},
  };
  bool isFailing = false;
  AttachmentFileStorage::setWriteFailureForTests([&] { return isFailing; });
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const qint64 attachmentId = addUpload();
    for (int chunk = 0; chunk < 2; ++chunk) {
      if (chunk == row.failingChunk) {
        isFailing = !row.isCommitFailing;
        setCommitsFail(row.isCommitFailing);
        EXPECT_EQ(appendError(attachmentId, chunk), AppendAttachmentChunkError::FileWriteError);
        isFailing = false;
        setCommitsFail(false);
        EXPECT_EQ(stateOf(attachmentId), AttachmentState::UploadFromClientToServerInProgress);
      }
      EXPECT_EQ(appendError(attachmentId, chunk), AppendAttachmentChunkError::NoError);
    }
    expectVerified(attachmentId);
  }
}

// A file that cannot be copied into the attachments is answered 500 "Storage write failed" and
// leaves no attachment and no file behind.
TEST_F(StorageFailureTest, AWebUploadWhoseCopyCannotBeWrittenLeavesNoAttachment) {
  QTemporaryDir files;
  const QString path = files.filePath(QStringLiteral("upload.bin"));
  ASSERT_TRUE(FileUtil::writeAll(path, uploadData()));
  const qint64 messageId = addMessage();
  AttachmentFileStorage::setWriteFailureForTests([] { return true; });
  expectStorageWriteFailed(upload(messageId, path));
  EXPECT_TRUE(engine()->attachmentEngine()->attachmentsByTextMessageId(messageId).isEmpty());
  EXPECT_TRUE(QDir(server()->args().m_attachmentsDirPath)
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                  .isEmpty());

  AttachmentFileStorage::setWriteFailureForTests({});
  EXPECT_EQ(upload(messageId, path).status, 200);
  const AttachmentSet stored = engine()->attachmentEngine()->attachmentsByTextMessageId(messageId);
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.at(0).fileChecksum(), kUploadSha1);
}

// The storage directory on a small tmpfs that the test fills: native chunks and web uploads are
// answered with the failure while it is full, and are stored once there is room again.
class FullDiskTest : public StorageFailureTest {
 protected:
  void SetUp() override {
    // Before the server opens its database there.
    m_mount = std::make_unique<TmpfsMount>(m_directory.path(), 8 * 1024 * 1024);
    if (!m_mount->isMounted()) {
      GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    StorageFailureTest::SetUp();
    m_uploads = m_directory.filePath(QStringLiteral("temporary_uploads"));
    ASSERT_TRUE(QDir().mkpath(m_uploads));
    processor()->httpServer()->setMultipartTemporaryDirectory(m_uploads);
    ASSERT_TRUE(m_files.isValid());
  }

  void TearDown() override {
    if (m_mount && m_mount->isMounted()) {
      StorageFailureTest::TearDown();
    }
    m_mount.reset();
  }

  // Writes a file until the disk takes no more, once the test's own writes are committed.
  void fill() {
    ASSERT_TRUE(waitUntil([] { return !TurnCommitGate::current().isHolding(); }));
    QFile filler(m_directory.filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (const qint64 block : {qint64(1024 * 1024), qint64(4096), qint64(1)}) {
      const QByteArray bytes(block, 'f');
      while (filler.write(bytes) == block) {
      }
    }
  }
  void makeRoom() { ASSERT_TRUE(QFile::remove(m_directory.filePath(QStringLiteral("filler")))); }

  QString writeSource(const QString &name, qint64 size) {
    const QString path = m_files.filePath(name);
    EXPECT_TRUE(FileUtil::writeAll(path, QByteArray(size, 'u')));
    return path;
  }

  std::unique_ptr<TmpfsMount> m_mount;
  QString m_uploads;
  // On the ordinary disk: what curl sends.
  QTemporaryDir m_files;
};

TEST_F(FullDiskTest, WritesAreAnsweredAsFailedWhileTheDiskIsFullAndStoredAfter) {
  const qint64 attachmentId = addUpload();
  const qint64 messageId = addMessage();
  for (int chunk = 0; chunk < 2; ++chunk) {
    SCOPED_TRACE(chunk);
    fill();
    EXPECT_EQ(appendError(attachmentId, chunk), AppendAttachmentChunkError::FileWriteError);
    makeRoom();
    EXPECT_EQ(appendError(attachmentId, chunk), AppendAttachmentChunkError::NoError);
  }
  expectVerified(attachmentId);

  fill();
  // One whose body fails at its end, one whose body fails while the client still sends.
  for (const qint64 size : {qint64(3000), qint64(4 * 1024 * 1024)}) {
    SCOPED_TRACE(size);
    expectStorageWriteFailed(upload(messageId, writeSource(QStringLiteral("f.bin"), size)));
    EXPECT_TRUE(engine()->attachmentEngine()->attachmentsByTextMessageId(messageId).isEmpty());
    EXPECT_TRUE(waitUntil([&] {
      return QDir(m_uploads).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty();
    }));
  }
  makeRoom();
  EXPECT_EQ(upload(messageId, writeSource(QStringLiteral("f.bin"), 3000)).status, 200);
  EXPECT_EQ(engine()->attachmentEngine()->attachmentsByTextMessageId(messageId).size(), 1);
}

}  // namespace
