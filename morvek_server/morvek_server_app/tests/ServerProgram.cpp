/*
 * Runs the server program and the sqlite3 tool as child processes for the tests and turns their
 * output into values to check. Short runs go through finish(), which waits and collects everything
 * at the end; RunningServer instead keeps its process alive and gathers output while waiting. The
 * tests learn the port from the server's log, so waitUntilListening() has to succeed before the
 * port is used.
 */
#include "ServerProgram.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <csignal>

namespace server_program {
namespace {

// This text follows the port in the log line, so once it has arrived, the port has arrived too.
const QString kReady = QStringLiteral(": native clients over TLS, the web client and the REST API at https://");

// A process that outlives the limit is killed and reported with ended false. The exit code is -1
// after a crash or a kill, which keeps it apart from the program's own codes. Output is read after
// the end, so it is complete.
Outcome finish(QProcess &process, int limitMillis) {
  Outcome outcome;
  outcome.ended = process.waitForFinished(limitMillis);
  if (!outcome.ended) {
    process.kill();
    process.waitForFinished();
  }
  outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  outcome.out = QString::fromUtf8(process.readAllStandardOutput());
  outcome.err = QString::fromUtf8(process.readAllStandardError());
  return outcome;
}

}  // namespace

// Fills a version 8 database with one room, one user in it and numbered messages; databasePath()
// names the version 9 file. The directory must exist, as sqlite3 does not create it. A count of 3
// gives "message 1" to "message 3", with the number also used as id and as both times. The
// recursion starts with row 1 unconditionally, so a count of 0 still writes one message.
bool writePreviousFormatDatabase(const QString &storageDir, int textMessageCount) {
  QProcess sqlite3;
  sqlite3.start(QStringLiteral("sqlite3"),
                {storageDir + QStringLiteral("/morvek_server_database_v8.db"),
                 QStringLiteral(
                     "CREATE TABLE ID_COUNTER (ENTITY_TYPE INTEGER, NEXT_ENTITY_ID INTEGER);"
                     "CREATE TABLE ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, LAST_MODIFIED_UTC_MILLIS);"
                     "CREATE TABLE USER (USER_ID, USER_NAME, PASSWORD_HASH, ACCOUNT_STATUS, "
                     "USER_ROLES, PROFILE_FIELDS, LAST_MODIFIED_UTC_MILLIS);"
                     "CREATE TABLE USER_TO_ROOM_RELATION (USER_ID, ROOM_ID, STATE);"
                     "CREATE TABLE USER_PICTURE (USER_ID, USER_PICTURE_DATA, "
                     "LAST_MODIFIED_UTC_MILLIS);"
                     "CREATE TABLE TEXT_MESSAGE (TEXT_MESSAGE_ID, USER_ID, ROOM_ID, "
                     "PARENT_TEXT_MESSAGE_ID, CONTENT_TYPE, CONTENT, PRIORITY, METADATA, "
                     "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS);"
                     "CREATE TABLE ATTACHMENT (ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, "
                     "ATTACHMENT_STATE, FILE_NAME, FILE_SIZE, FILE_CHECKSUM, FILE_METADATA, "
                     "HAS_THUMBNAIL, LAST_MODIFIED_UTC_MILLIS);"
                     "CREATE TABLE ATTACHMENT_DOWNLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE);"
                     "CREATE TABLE ATTACHMENT_UPLOAD_TASK (ATTACHMENT_ID, FILE_PATH_NAME, STATE);"
                     "CREATE TABLE LOCAL_DATA_ITEM (LOCAL_DATA_ITEM_ID, DATA_TYPE, DATA);"
                     "CREATE TABLE SERVER_PROPERTY (TYPE, DATA);"
                     "INSERT INTO ROOM VALUES (1, 1, 'Lobby', 1000);"
                     "INSERT INTO USER VALUES (1, 'carol', 'hash', 1, 1, NULL, 1000);"
                     "INSERT INTO USER_TO_ROOM_RELATION VALUES (1, 1, 0);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < %1) INSERT INTO TEXT_MESSAGE SELECT i, 1, 1, 0, 1, "
                     "'message ' || i, 3, NULL, i, i FROM n;")
                     .arg(textMessageCount)});
  if (!sqlite3.waitForFinished(60000) || sqlite3.exitCode() != 0) {
    ADD_FAILURE() << "sqlite3: " << sqlite3.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

Outcome run(const QStringList &arguments, int limitMillis) {
  QProcess process;
  process.start(QStringLiteral(MORVEK_SERVER_APP_PATH), arguments);
  return finish(process, limitMillis);
}

// The program takes its variables from the given environment and resolves relative paths against
// the given directory.
Outcome run(const QStringList &arguments, const QProcessEnvironment &environment,
            const QString &workingDirectory) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(workingDirectory);
  process.start(QStringLiteral(MORVEK_SERVER_APP_PATH), arguments);
  return finish(process, 120000);
}

// The lazy match stops at the first ":line - ", so a text with its own dash stays whole:
// "12:00:00:123 Info A::b:7 - x - y" gives "x - y". The severity goes into the pattern unescaped
// and must be a plain word.
QStringList logTexts(const QString &output, const QString &severity) {
  // "hh:mm:ss:zzz Severity [return type ]Class::method:line - text"
  const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d ") + severity +
                                    QStringLiteral(" .*?:\\d+ - (.*?)\\r?$"),
                                QRegularExpression::MultilineOption);
  QStringList texts;
  for (const QRegularExpressionMatch &match : line.globalMatch(output)) {
    texts.append(match.captured(1));
  }
  return texts;
}

quint16 listeningPort(const QString &output) {
  for (const QString &text : logTexts(output, QStringLiteral("Info"))) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Listening on .*:(\\d+)") + QRegularExpression::escape(kReady))
            .match(text);
    if (match.hasMatch()) {
      return quint16(match.captured(1).toUInt());
    }
  }
  return 0;
}

// Opened read-only, so a query cannot change the database under test. Only standard output is
// returned: a query that fails before printing gives an empty string, just like one without rows.
QString sqlite(const QString &databasePath, const QString &sql) {
  QProcess process;
  process.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), databasePath, sql});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString databasePath(const QString &storageDir) {
  return storageDir + QStringLiteral("/morvek_server_database_v9.db");
}

// Port 0 lets the system choose a free port, so servers of several tests do not collide. With
// {"bash", script} as leading arguments, bash becomes the program and the script, the listen
// address and the test's arguments follow in that order. The constructor does not wait for the
// server to be ready.
RunningServer::RunningServer(const QStringList &arguments,
                             const QStringList &programAndLeadingArguments) {
  QStringList all = programAndLeadingArguments.isEmpty()
                        ? QStringList{QStringLiteral(MORVEK_SERVER_APP_PATH)}
                        : programAndLeadingArguments;
  all << QStringLiteral("--listen") << QStringLiteral("127.0.0.1:0") << arguments;
  const QString program = all.takeFirst();
  m_process.start(program, all);
}

// Reached with a live process when a test ends early on a failed assertion. Waiting after the kill
// makes sure the server is gone before a storage directory declared ahead of it is removed.
RunningServer::~RunningServer() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.kill();
    m_process.waitForFinished();
  }
}

bool RunningServer::waitUntilListening() {
  if (!waitForOutput(kReady)) {
    return false;
  }
  m_port = listeningPort(m_out);
  return m_port != 0;
}

// Searches all the output gathered so far, so text that came earlier is found at once. The wait
// runs in steps of 100 ms to notice the deadline or the end of the process.
bool RunningServer::waitForOutput(const QString &text) {
  const QDeadlineTimer deadline(120000);
  while (!m_out.contains(text) && !deadline.hasExpired()) {
    if (m_process.state() == QProcess::NotRunning) {
      break;
    }
    m_process.waitForReadyRead(100);
    m_out += QString::fromUtf8(m_process.readAllStandardOutput());
    m_err += QString::fromUtf8(m_process.readAllStandardError());
  }
  return m_out.contains(text);
}

void RunningServer::signal(int signalNumber) {
  // An ended program has no pid, and a signal to pid 0 would reach the test's own group.
  if (m_process.processId() > 0) {
    ::kill(pid_t(m_process.processId()), signalNumber);
  }
}

// Joins the output gathered while waiting with the rest, so the outcome covers the whole run. A
// server still running after the limit is left to the destructor to kill.
Outcome RunningServer::waitUntilEnded() {
  Outcome outcome;
  outcome.ended = m_process.waitForFinished(120000);
  outcome.exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
  outcome.out = m_out + QString::fromUtf8(m_process.readAllStandardOutput());
  outcome.err = m_err + QString::fromUtf8(m_process.readAllStandardError());
  return outcome;
}

}  // namespace server_program
