#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "ServerProgram.h"

using namespace server_program;

namespace {

// Writes through the sqlite3 tool; false when it reports an error.
bool sqliteWrite(const QString &databasePath, const QString &sql) {
  QProcess process;
  process.start(QStringLiteral("sqlite3"), {databasePath, sql});
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0 && process.readAllStandardError().isEmpty();
}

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

}  // namespace
