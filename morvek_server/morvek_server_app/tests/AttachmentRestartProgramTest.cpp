#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

#include <csignal>

#include "ServerProgram.h"
#include "WaitUntil.h"

using namespace server_program;

namespace {

// Writes through the sqlite3 tool; false when it reports an error.
bool sqliteWrite(const QString &databasePath, const QString &sql) {
  QProcess process;
  process.start(QStringLiteral("sqlite3"), {databasePath, sql});
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0 && process.readAllStandardError().isEmpty();
}

// The files of the storage directory's uploads in progress.
QStringList uploadFiles(const QString &storage) {
  return QDir(storage + QStringLiteral("/temporary_uploads"))
      .entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The process's open files in `directory`, named or not.
int openFilesIn(qint64 pid, const QString &directory) {
  int count = 0;
  const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
  const QByteArray prefix = QFile::encodeName(directory) + '/';
  for (const QString &name :
       descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    // An unnamed file reads as "DIRECTORY/#INODE (deleted)".
    char target[4096];
    const ssize_t size = ::readlink(QFile::encodeName(descriptors.filePath(name)).constData(),
                                    target, sizeof target);
    count += size > 0 && QByteArray(target, size).startsWith(prefix);
  }
  return count;
}

// An upload whose body stops half-way: the part's file is open on the server.
class UnfinishedUpload {
 public:
  explicit UnfinishedUpload(quint16 port) {
    QObject::connect(&m_socket, &QSslSocket::disconnected, [this] { m_closed = true; });
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    test_support::waitUntil([this] { return m_socket.isEncrypted() || m_closed; });
    const QByteArray start =
        "--B0undary\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a.bin\"\r\n\r\n" +
        QByteArray(300000, 'x');
    m_socket.write("POST /api/v1/messages/1/attachments HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                   "Content-Type: multipart/form-data; boundary=B0undary\r\n"
                   "Content-Length: 1000000\r\n\r\n" +
                   start);
    test_support::waitUntil([this] { return m_socket.bytesToWrite() == 0 || m_closed; });
  }

  bool isOpen() const { return m_socket.isEncrypted() && !m_closed; }
  void abort() { m_socket.abort(); }

 private:
  bool m_closed = false;
  QSslSocket m_socket;
};

bool writeFile(const QString &path, const QByteArray &data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A server killed after the answer to an upload's last chunk leaves the record committed in
// checksum verification and the file complete; the next start has to finish the verification.
TEST(AttachmentRestartProgramTest, AStartAfterAKillFinishesTheVerificationsItCutOff) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString storage = dir.filePath(QStringLiteral("storage"));
  const QString database = databasePath(storage);
  const QStringList storageArgs = {QStringLiteral("--storage-dir"), storage};
  const QString messageQuery =
      QStringLiteral("SELECT TEXT_MESSAGE_ID, ROOM_ID FROM TEXT_MESSAGE ORDER BY 1 LIMIT 1");
  {
    RunningServer killed(storageArgs);
    ASSERT_TRUE(killed.waitUntilListening());
    // The first start's data is committed a turn after it is written.
    const QDeadlineTimer deadline(60000);
    while (sqlite(database, messageQuery).isEmpty() && !deadline.hasExpired()) {
      QThread::msleep(50);
    }
    killed.signal(SIGKILL);
    killed.waitUntilEnded();
  }
  const QStringList message = sqlite(database, messageQuery).split(u'|');
  ASSERT_EQ(message.size(), 2);

  // The paths hold the SHA-1 of each id's 8 little-endian bytes, taken with Python's hashlib.
  struct Upload {
    qint64 attachmentId;
    const char *path;
    QByteArray file;
    int stateAfterStart;
  };
  const Upload uploads[] = {
      {901, "f0/89/e5cc3c18a9e8f540cca5ef07911b1ee2c2f2", "abcdefghi", 15},
      {902, "67/95/c80296a8fbc93e2943f842763d2cd288e5c3", "abcdefghX", 13},
      {903, "a6/dc/40cd0609d7bc3f09e8c5593a7304627d8855", "abc", 8},
  };
  for (const Upload &upload : uploads) {
    ASSERT_TRUE(writeFile(storage + QStringLiteral("/attachments/") + QLatin1String(upload.path),
                          upload.file));
    // The declared checksum is the SHA-1 of "abcdefghi", taken with sha1sum.
    ASSERT_TRUE(sqliteWrite(
        database,
        QStringLiteral("INSERT INTO ATTACHMENT VALUES (%1, %2, %3, 12, 'file.bin', 9, "
                       "X'c63b19f1e4c8b5f76b25c49b8b87f57d8e4872a1', NULL, 1000, 1000)")
            .arg(upload.attachmentId)
            .arg(message[0], message[1])));
  }

  RunningServer restarted(storageArgs);
  ASSERT_TRUE(restarted.waitUntilListening());
  const QString stateQuery = QStringLiteral(
      "SELECT ATTACHMENT_STATE FROM ATTACHMENT WHERE ATTACHMENT_ID >= 901 ORDER BY ATTACHMENT_ID");
  const QDeadlineTimer deadline(60000);
  while (sqlite(database, stateQuery).split(u'\n').contains(QStringLiteral("12")) &&
         !deadline.hasExpired()) {
    QThread::msleep(50);
  }
  QStringList expected;
  for (const Upload &upload : uploads) {
    expected.append(QString::number(upload.stateAfterStart));
  }
  EXPECT_EQ(sqlite(database, stateQuery).split(u'\n'), expected);

  restarted.signal(SIGTERM);
  const Outcome stopped = restarted.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  EXPECT_TRUE(logTexts(stopped.out, QStringLiteral("Info"))
                  .contains(QStringLiteral("Checksum verification resumed for attachmentId: 901")))
      << stopped.out.toStdString();
}

// Parts stream into unnamed files of the storage directory's temporary uploads, which go with
// their request; a kill can leave only the named file of a finished body, and a start removes
// those.
TEST(AttachmentRestartProgramTest, UploadsInProgressLeaveNoFileBehind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString storage = dir.filePath(QStringLiteral("storage"));
  const QString uploads = storage + QStringLiteral("/temporary_uploads");
  const QStringList storageArgs = {QStringLiteral("--storage-dir"), storage};
  {
    // An administrator of its own spares the first start's data, whose hashes hold the start.
    RunningServer server(storageArgs + QStringList{QStringLiteral("--create-admin"),
                                                   QStringLiteral("--username"),
                                                   QStringLiteral("admin"),
                                                   QStringLiteral("--password"),
                                                   QStringLiteral("Adm1n-Passw0rd")});
    ASSERT_TRUE(server.waitUntilListening());
    const auto openUploads = [&] { return openFilesIn(server.pid(), uploads); };
    UnfinishedUpload cut(server.port());
    ASSERT_TRUE(cut.isOpen());
    ASSERT_TRUE(test_support::waitUntil([&] { return openUploads() == 1; }));
    cut.abort();
    EXPECT_TRUE(test_support::waitUntil([&] { return openUploads() == 0; }));
    EXPECT_EQ(uploadFiles(storage), QStringList());

    UnfinishedUpload killed(server.port());
    ASSERT_TRUE(killed.isOpen());
    ASSERT_TRUE(test_support::waitUntil([&] { return openUploads() == 1; }));
    // What a kill after a body's end leaves: its part, named for the handler.
    ASSERT_TRUE(writeFile(uploads + QStringLiteral("/upload.Ab12Cd"), "part"));
    server.signal(SIGKILL);
    server.waitUntilEnded();
  }
  ASSERT_EQ(uploadFiles(storage), QStringList{QStringLiteral("upload.Ab12Cd")});

  RunningServer restarted(storageArgs);
  ASSERT_TRUE(restarted.waitUntilListening());
  EXPECT_EQ(uploadFiles(storage), QStringList());
  EXPECT_TRUE(QFileInfo(uploads).isDir());
  restarted.signal(SIGTERM);
  const Outcome stopped = restarted.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  EXPECT_TRUE(logTexts(stopped.out, QStringLiteral("Info"))
                  .contains(QStringLiteral("Removing 1 temporary upload file(s) of an earlier run")))
      << stopped.out.toStdString();
}

}  // namespace
