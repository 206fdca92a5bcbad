/*
 * Drives a logger that is not installed as Qt's handler, passing messages straight to
 * handleMessage and checking the console streams, log files, recent text, signal and crash
 * reports. The fixture supplies a clock that moves only when a test moves it, so time stamps and
 * log file names can be predicted. Lines the logger writes about itself go through Qt's handler
 * instead, where LogCapture picks them up. Crash reports go to a directory shared by the tests, so
 * tests that count them clear it first.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include "LogEventRecorder.h"
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "LogCapture.h"
#include "StdStreamsCapture.h"
#include "TestEnvironment.h"
#include "impl/ApplicationLoggerImpl.h"
#include "impl/CrashReportUtil.h"

using application_logger_impl::ApplicationLoggerImpl;
using application_logger_impl::CrashReportUtil;
using testing::ElementsAre;

namespace {

// Built in local time because lines and file names show local time; the expected texts then hold
// in any time zone.
qint64 localTime(int hour, int minute, int second, int msec) {
  return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second, msec), Qt::LocalTime)
      .toMSecsSinceEpoch();
}

QStringList fileNames(const QFileInfoList &files) {
  QStringList names;
  for (const QFileInfo &file : files) {
    names.append(file.fileName());
  }
  return names;
}

// A failed ASSERT here leaves only this helper; the calling test goes on with its next statement.
void writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Flushed before the time is set, since bytes written later, at close, would replace it with the
  // current time.
  file.flush();
  ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A logger of its own, not installed, with a clock the test moves and a fresh logs directory.
class ApplicationLoggerImplTest : public testing::Test {
 protected:
  ApplicationLoggerConfig config(bool console, bool files,
                                 LogSeverity severity = LogSeverity::Debug,
                                 qint64 size = 1048576, qint32 count = 10, bool filter = false,
                                 const QString &filterText = QString()) const {
    return ApplicationLoggerConfig(console, files, severity, size, count, filter, filterText,
                                   m_logsDir.path());
  }

  void configure(const ApplicationLoggerConfig &newConfig) {
    // Catches the lines setConfig logs about itself, keeping them out of the test output. They do
    // not reach m_logger either, as it is not installed.
    test_support::LogCapture quiet;
    m_logger.setConfig(newConfig);
  }

  // The text is a C string and ends at its first NUL; a message that contains one must be passed
  // to handleMessage directly.
  void log(QtMsgType type, const char *text, const char *function = "void Test::run(void)",
           int line = 10, const char *category = "default") {
    const QMessageLogContext context("Test.cpp", line, function, category);
    m_logger.handleMessage(type, context, QString::fromUtf8(text));
  }

  // The clock function reads this member on each call, so changing it moves the time of the next
  // message.
  qint64 m_now = localTime(9, 5, 3, 7);
  ApplicationLoggerImpl m_logger{[this] { return m_now; }};
  QTemporaryDir m_logsDir{test_support::isolatedRoot() + QStringLiteral("/logs-XXXXXX")};
};

TEST_F(ApplicationLoggerImplTest, WritesTheLineToTheConsoleStreamOfItsSeverity) {
  configure(config(true, false));
  // Created after configure, so it holds only what the four messages print.
  StdStreamsCapture streams;
  // The return type, calling convention and parameter list must be gone from the printed method
  // name.
  log(QtWarningMsg, "abc", "void __cdecl UserSessionExpirer::onExpireTimeout(void)", 120);
  log(QtCriticalMsg, "c", "void f()", 1);
  log(QtInfoMsg, "i", "void f()", 2);
  log(QtDebugMsg, "d", "void f()", 3);
  // Warning and Critical belong on standard error, Info and Debug on standard output, each stream
  // in the order of logging.
  EXPECT_EQ(streams.standardError(),
            "09:05:03:007 Warning UserSessionExpirer::onExpireTimeout:120 - abc\r\n"
            "09:05:03:007 Critical f:1 - c\r\n");
  EXPECT_EQ(streams.standardOutput(),
            "09:05:03:007 Info f:2 - i\r\n"
            "09:05:03:007 Debug f:3 - d\r\n");
}

TEST_F(ApplicationLoggerImplTest, EscapedLineBreakBecomesCrLfInsideTheLine) {
  configure(config(false, false));
  // The literal holds a backslash and an "n", not a line end. The logger turns the pair into CR LF
  // followed by a tab and "> ", which marks the rest as a continuation.
  log(QtInfoMsg, "\"one\\ntwo\"", "void f()", 1);
  EXPECT_EQ(m_logger.recentLogText(-1), "09:05:03:007 Info f:1 - \"one\r\n\t> two\"\r\n");
}

// Texts from outside as the server logs them: a malformed session cookie (its value quoted by
// QDebug, so a line end arrives as backslash-n and is unescaped into one) and a native message's
// text form printed unquoted with raw CR, LF, ESC and NUL. Each must stay one event line that no
// reader takes for a second event.
TEST_F(ApplicationLoggerImplTest, TextFromOutsideCannotForgeALine) {
  struct Row {
    const char *name;
    QtMsgType type;
    QString text;
    // Texts that must appear in the output in place of the raw control characters.
    QStringList escapes;
  };
  // Looks like a complete event line with its own time stamp; its quotes are preceded by
  // backslashes, as they are inside text quoted by QDebug.
  const QString forgedLogin =
      QStringLiteral("12:00:00:000 Info LoginRoutine::done:77 - User \\\"admin\\\" logged in from "
                     "203.0.113.9");
  const Row rows[] = {
      {"cookie", QtCriticalMsg,
       QStringLiteral("Cannot parse userSessionIdHex: \"00\\n") + forgedLogin + u'"', {}},
      {"cookie with CR", QtCriticalMsg,
       QStringLiteral("Cannot parse userSessionIdHex: \"00\\r") + forgedLogin + u'"', {}},
      {"native message", QtWarningMsg,
       QStringLiteral("Unexpected NetworkMessage: LoginResponse[m_text=a\r\nWARNING x\n"
                      "12:00:00:000 Info f:1 - b\rINFO \x1b[2K") +
           QChar(0) + QStringLiteral("c]"),
       {QStringLiteral("\\x1b"), QStringLiteral("\\x00")}},
  };
  // The control program's viewer marks a line whose first word, after digits, colons, dots,
  // bars, blanks and tabs, is a severity.
  const QRegularExpression severityPattern(
      QStringLiteral("^(?:[0-9:.| \t]+)?(FATAL|CRITICAL|WARNING|INFO|DEBUG)\\W"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression timeStamp(QStringLiteral("^[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{3} "));
  // With console and file output off, the recent text is the place to read the result from.
  configure(config(false, false));
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // The logger is shared by the rows, so the earlier length is used to cut out just this row's
    // output.
    const qsizetype before = m_logger.recentLogText(-1).size();
    // Past the C-string helper, which would end the text at its NUL.
    const QMessageLogContext context("Test.cpp", 10, "void Test::run(void)", "default");
    m_logger.handleMessage(row.type, context, row.text);
    const QString written = m_logger.recentLogText(-1).mid(before);
    ASSERT_TRUE(written.endsWith(QLatin1String("\r\n")));
    // The final CR LF is removed first, since it would give an empty last line. The pair comes
    // first in the pattern, so CR LF counts as one break and a lone CR or LF still splits.
    const QStringList lines =
        written.chopped(2).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Without a second line, the checks on continuation lines would prove nothing.
    EXPECT_GT(lines.size(), 1);
    int stamped = 0;
    for (const QString &line : lines) {
      SCOPED_TRACE(line.toStdString());
      stamped += timeStamp.match(line).hasMatch() ? 1 : 0;
      // The first line must look like an event, and no continuation line may.
      EXPECT_EQ(severityPattern.match(line).hasMatch(), line == lines.first());
      for (const QChar c : line) {
        EXPECT_TRUE(c.unicode() >= 0x20 || c == u'\t') << int(c.unicode());
      }
    }
    // The injected text has a time stamp too, but it must not stand at the start of a line.
    EXPECT_EQ(stamped, 1);
    for (const QString &escape : row.escapes) {
      EXPECT_TRUE(written.contains(escape)) << escape.toStdString();
    }
  }
}

TEST_F(ApplicationLoggerImplTest, LogFilesAndCrashReportsAreForTheirOwnerOnly) {
  // This mask alone would leave new files and directories readable by others, so the test passes
  // only if the logger sets the permissions itself.
  const mode_t previousMask = umask(022);
  // Both levels are missing, so the created parent is checked as well as the logs directory.
  const QString logsDir = m_logsDir.path() + QStringLiteral("/new/logs");
  configure(ApplicationLoggerConfig(false, true, LogSeverity::Debug, 1048576, 10, false,
                                    QString(), logsDir));
  log(QtInfoMsg, "line");
  m_logger.clearCrashReports();
  {
    // Catches the line that announces the report's path.
    test_support::LogCapture quiet;
    log(QtCriticalMsg, "boom", "void f()", 1, "crash");
  }
  // Restored before the first ASSERT, which could otherwise leave the test with the mask still
  // changed.
  umask(previousMask);
  const QFileInfoList logs = m_logger.logFileList();
  const QFileInfoList reports = m_logger.crashReportFileList();
  ASSERT_EQ(logs.size(), 1);
  ASSERT_EQ(reports.size(), 1);
  // Qt reports the rights of the current user next to those of the owner. The test process owns
  // what it creates, so both sets of flags are expected.
  const QFile::Permissions ownerOnlyDirectory =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
      QFile::WriteUser | QFile::ExeUser;
  const QFile::Permissions ownerOnlyFile =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
  for (const QString &directory : {m_logsDir.path() + QStringLiteral("/new"), logsDir,
                                   m_logger.crashReportsDirectory()}) {
    SCOPED_TRACE(directory.toStdString());
    EXPECT_EQ(QFileInfo(directory).permissions(), ownerOnlyDirectory);
  }
  for (const QFileInfo &file : {logs.at(0), reports.at(0)}) {
    SCOPED_TRACE(file.absoluteFilePath().toStdString());
    EXPECT_EQ(QFile(file.absoluteFilePath()).permissions(), ownerOnlyFile);
  }
  m_logger.clearCrashReports();
}

TEST_F(ApplicationLoggerImplTest, DroppedEventsReachNoOutput) {
  struct Case {
    const char *name;
    ApplicationLoggerConfig config;
  };
  // Console and file output are on in each case, so empty outputs come from the drop and not from
  // a disabled output. A filter of comments only has no pattern and lets nothing through; "Other*"
  // does not fit "Test::run".
  const Case cases[] = {
      {"severity", config(true, true, LogSeverity::Warning)},
      {"comment-only filter", config(true, true, LogSeverity::Debug, 1048576, 10, true,
                                     QStringLiteral("# comment"))},
      {"filter without match", config(true, true, LogSeverity::Debug, 1048576, 10, true,
                                      QStringLiteral("Other*"))},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.name);
    configure(testCase.config);
    // Made anew for each case, so its count starts at zero.
    LogEventRecorder spy(&m_logger);
    StdStreamsCapture streams;
    log(QtInfoMsg, "info");
    log(QtDebugMsg, "debug");
    EXPECT_TRUE(streams.standardOutput().isEmpty());
    EXPECT_TRUE(streams.standardError().isEmpty());
    EXPECT_EQ(spy.count(), 0);
    // The logger is the same for all cases; the store stays empty because no case lets a line
    // through.
    EXPECT_TRUE(m_logger.recentLogText(-1).isEmpty());
    // A log file is created by the first line written to it, so dropped lines must not leave even
    // an empty file.
    EXPECT_TRUE(m_logger.logFileList().isEmpty());
  }
}

TEST_F(ApplicationLoggerImplTest, FilterPassesMatchingMethodsAndSeverityPassesUpToItsLimit) {
  // "User" needs no trailing "*", as a pattern has to fit only the start of the method text.
  configure(config(false, false, LogSeverity::Warning, 1048576, 10, true,
                   QStringLiteral("# sessions only\nUser")));
  LogEventRecorder spy(&m_logger);
  log(QtWarningMsg, "kept", "void __cdecl UserSessionExpirer::onExpireTimeout(void)", 120);
  // Severe enough, but the method does not begin with "User"; the next message has the right
  // method but is milder than Warning. Each is dropped by one check alone.
  log(QtCriticalMsg, "other class", "void Room::x()", 1);
  log(QtInfoMsg, "too mild", "void UserSessionExpirer::x()", 2);
  log(QtCriticalMsg, "kept too", "void UserSessionExpirer::x()", 3);
  EXPECT_EQ(m_logger.recentLogText(-1),
            "09:05:03:007 Warning UserSessionExpirer::onExpireTimeout:120 - kept\r\n"
            "09:05:03:007 Critical UserSessionExpirer::x:3 - kept too\r\n");
  // The signal must follow the same decisions as the recent text: two lines kept, two events.
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).message(), "kept");
}

TEST_F(ApplicationLoggerImplTest, SetConfigLogsItsDirectoriesOnlyWhenSomethingChanged) {
  // setConfig logs through Qt's handler, so the capture sees the lines although this logger is not
  // installed.
  test_support::LogCapture capture;
  m_logger.setConfig(config(false, true));
  // Two blanks come before ENABLED: one ends the literal and QDebug adds the other.
  EXPECT_EQ(capture.texts(QtInfoMsg),
            QStringList({"Logs write to a log files are:  ENABLED",
                         "Current Logs directory:  \"" + m_logsDir.path() + "\"",
                         "Current Crash Reports directory:  \"" +
                             CrashReportUtil::crashReportsDirectory() + "\""}));
  EXPECT_EQ(m_logger.config(), config(false, true));

  capture.clear();
  // A new object with equal values; equality, not identity, decides that nothing changed.
  m_logger.setConfig(config(false, true));
  EXPECT_TRUE(capture.isEmpty());

  // With file output off, the line about the logs directory is left out, while the crash report
  // directory is still told.
  m_logger.setConfig(config(false, false));
  EXPECT_EQ(capture.texts(QtInfoMsg),
            QStringList({"Logs write to a log files are:  DISABLED",
                         "Current Crash Reports directory:  \"" +
                             CrashReportUtil::crashReportsDirectory() + "\""}));
}

TEST_F(ApplicationLoggerImplTest, LogsDirectoryFallsBackToTheDataLocation) {
  const QString dataLogs = QDir::toNativeSeparators(
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/logs");
  // Makes sure the fallback lies inside the test's own root before anything is created there.
  EXPECT_TRUE(dataLogs.startsWith(test_support::isolatedRoot()));

  configure(config(false, false));
  const QString nested = m_logsDir.path() + "/a/b";
  // Neither "a" nor "b" exists yet, so both levels have to be created.
  configure(ApplicationLoggerConfig(false, false, LogSeverity::Debug, 0, 1, false, QString(),
                                    nested));
  EXPECT_EQ(m_logger.logsDirectory(), nested);
  EXPECT_TRUE(QDir(nested).exists());

  // No configured directory at all leads straight to the data location.
  configure(ApplicationLoggerConfig(false, false, LogSeverity::Debug, 0, 1, false, QString(),
                                    QString()));
  EXPECT_EQ(m_logger.logsDirectory(), dataLogs);

  // A directory below a plain file cannot be created.
  writeFile(m_logsDir.path() + "/plain", "x", QDateTime::currentDateTime());
  // "plain" is a file, so "sub" cannot be made and the fallback must be used.
  configure(ApplicationLoggerConfig(false, false, LogSeverity::Debug, 0, 1, false, QString(),
                                    m_logsDir.path() + "/plain/sub"));
  EXPECT_EQ(m_logger.logsDirectory(), dataLogs);
}

// Writes 4098 lines of 1024 bytes. 1024 lines fill a file to exactly 1048576 bytes, the 1025th
// still goes in, and the one after it starts a new file. That gives three files of 1025 lines and
// a fourth of 1023; with a limit of 3, the first is deleted.
TEST_F(ApplicationLoggerImplTest, RollsOverPastTheSizeLimitAndKeepsTheFileCount) {
  configure(config(false, true, LogSeverity::Debug, 1048576, 3));
  // Each line is 1024 bytes with its CR LF; the clock moves 1 s per line.
  const QByteArray prefix = "09:05:03:007 Info Test::run:10 - ";
  // The 2 stands for the CR LF that the logger adds to the line.
  const QByteArray text(1024 - prefix.size() - 2, 'x');
  const int linesPerFile = 1024;
  for (int i = 0; i < 4 * linesPerFile + 2; ++i) {
    log(QtInfoMsg, text.constData());
    // Moving the clock gives each new file a name of its own; with a fixed clock, the second
    // file's name would already exist.
    m_now += 1000;
  }
  const QFileInfoList files = m_logger.logFileList();
  ASSERT_EQ(files.size(), 3);
  // Named by the time of their first line: file k began with line k * (1024 + 1).
  QStringList expected;
  // Starts at 1 because file 0 has been deleted. File 1 begins 1025 s after the first line, at
  // 09:22:08:007.
  for (int k = 1; k <= 3; ++k) {
    expected.append(QDateTime::fromMSecsSinceEpoch(localTime(9, 5, 3, 7) + k * 1025 * 1000)
                        .toString("yyyy-MM-dd-hh-mm-ss-zzz") +
                    ".log");
  }
  EXPECT_EQ(fileNames(files), expected);
  // A file of exactly the limit takes one more line; the next one opens a new file.
  EXPECT_EQ(files.at(0).size(), 1048576 + 1024);
  EXPECT_EQ(files.at(1).size(), 1048576 + 1024);
  // The remaining 4098 - 3075 = 1023 lines, or 1047552 bytes.
  EXPECT_EQ(files.at(2).size(), (4 * linesPerFile + 2 - 3 * 1025) * 1024);
}

TEST_F(ApplicationLoggerImplTest, OpeningANewFileDeletesTheOldestBeyondTheCount) {
  const QDateTime base = QDateTime::currentDateTime().addDays(-1);
  // The oldest by modification time but not the first by name, so deleting by name would remove
  // a.log instead.
  writeFile(m_logsDir.path() + "/b.log", "b", base);
  writeFile(m_logsDir.path() + "/a.log", "a", base.addSecs(10));
  writeFile(m_logsDir.path() + "/c.log", "c", base.addSecs(20));
  // As old as b.log, but without the .log ending it is neither counted nor deleted.
  writeFile(m_logsDir.path() + "/keep.txt", "t", base);
  configure(config(false, true, LogSeverity::Debug, 1048576, 3));
  // The first line opens the new file, making four logs for a limit of 3, so one has to go.
  log(QtInfoMsg, "new");
  const QString newName =
      QDateTime::fromMSecsSinceEpoch(m_now).toString("yyyy-MM-dd-hh-mm-ss-zzz") + ".log";
  // The new file comes last because the others were given times from a day ago.
  EXPECT_THAT(fileNames(m_logger.logFileList()), ElementsAre("a.log", "c.log", newName));
  EXPECT_TRUE(QFile::exists(m_logsDir.path() + "/keep.txt"));
}

TEST_F(ApplicationLoggerImplTest, ANameThatExistsLosesTheLineAndTheNextLineTriesAgain) {
  const QString taken =
      QDateTime::fromMSecsSinceEpoch(m_now).toString("yyyy-MM-dd-hh-mm-ss-zzz") + ".log";
  // Occupies exactly the name that the logger will build from the current clock value.
  writeFile(m_logsDir.path() + "/" + taken, "old", QDateTime::currentDateTime().addDays(-1));
  configure(config(false, true));
  log(QtInfoMsg, "lost");
  // One millisecond is enough for a free name, as names go down to milliseconds.
  m_now += 1;
  log(QtInfoMsg, "kept");
  const QFileInfoList files = m_logger.logFileList();
  // The day-old file is listed first, so index 0 is the existing file and index 1 the new one.
  ASSERT_EQ(files.size(), 2);
  QFile oldFile(files.at(0).absoluteFilePath());
  ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
  // The existing file must be neither overwritten nor appended to.
  EXPECT_EQ(oldFile.readAll(), "old");
  QFile fresh(files.at(1).absoluteFilePath());
  ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
  EXPECT_EQ(fresh.readAll(), "09:05:03:008 Info Test::run:10 - kept\r\n");
}

TEST_F(ApplicationLoggerImplTest, RecentLinesKeepTheNewestMebibyte) {
  configure(config(false, false));
  const QByteArray prefix = "09:05:03:007 Info Test::run:10 - ";
  // 1000-byte lines: 1048 fit in 1048576 bytes, the 1049th pushes the first out.
  for (int i = 0; i < 1100; ++i) {
    // A fixed width of four digits keeps the lines equally long and shows which ones survived.
    const QByteArray number = QByteArray::number(i).rightJustified(4, '0');
    // Takes off the prefix, the CR LF and the four digits, so that the whole line has 1000 bytes.
    const QByteArray text = number + QByteArray(1000 - prefix.size() - 2 - 4, 'y');
    log(QtInfoMsg, text.constData());
  }
  const QString all = m_logger.recentLogText(-1);
  // 1048 lines are 1048000 bytes; one more would make 1049000, above the limit of 1048576.
  EXPECT_EQ(all.size(), 1048 * 1000);
  EXPECT_TRUE(all.startsWith(prefix + "0052"));
  EXPECT_TRUE(all.endsWith("y\r\n"));
  // A count above the stored size returns the whole text.
  EXPECT_EQ(m_logger.recentLogText(1048576), all);
  // A smaller count cuts from the newest end and keeps the beginning of the oldest line.
  EXPECT_EQ(m_logger.recentLogText(prefix.size() + 4), prefix + "0052");
  EXPECT_EQ(m_logger.recentLogText(0), "");

  // A line larger than the whole store leaves it empty.
  log(QtInfoMsg, QByteArray(1048576, 'z').constData());
  EXPECT_TRUE(m_logger.recentLogText(-1).isEmpty());
}

TEST_F(ApplicationLoggerImplTest, CriticalMessagesOfTheCrashCategoryBecomeReports) {
  configure(config(false, false));
  // Reports left by another test would upset the counts below.
  m_logger.clearCrashReports();
  test_support::LogCapture capture;
  // Has the right category but not the critical type; the next message is the reverse. A report
  // needs both.
  log(QtWarningMsg, "not critical", "void f()", 1, "crash");
  log(QtCriticalMsg, "other category", "void f()", 1, "default");
  EXPECT_TRUE(m_logger.crashReportFileList().isEmpty());

  // The non-ASCII character shows that the text is stored as UTF-8.
  log(QtCriticalMsg, "boom \xe2\x82\xac", "void f()", 1, "crash");
  const QFileInfoList reports = m_logger.crashReportFileList();
  ASSERT_EQ(reports.size(), 1);
  // Guards against writing reports outside the test's own root.
  EXPECT_TRUE(reports.at(0).absoluteFilePath().startsWith(test_support::isolatedRoot()));
  EXPECT_THAT(reports.at(0).fileName().toStdString(),
              testing::MatchesRegex("crash-[0-9]{2}-[0-9]{2}-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}"
                                    "\\.log"));
  QFile report(reports.at(0).absoluteFilePath());
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray content = report.readAll();
  EXPECT_TRUE(content.startsWith(
      "Please, send this crash report to application manufacturer.\r\n\r\nTimestamp: "));
  // A blank line parts the header from the crash text, and nothing follows the text.
  EXPECT_TRUE(content.endsWith("\r\n\r\nboom \xe2\x82\xac"));
  // handleMessage was called outside Qt's handler here, so the line about the report takes Qt's
  // normal route and reaches the capture.
  EXPECT_EQ(capture.texts(QtDebugMsg),
            QStringList({"Wrote new Crash Report by path:  \"" +
                         reports.at(0).absoluteFilePath() + "\""}));
  // The crash line itself is logged like any other.
  EXPECT_TRUE(m_logger.recentLogText(-1).endsWith(QString::fromUtf8("boom \xe2\x82\xac\r\n")));
  m_logger.clearCrashReports();
}

}  // namespace
