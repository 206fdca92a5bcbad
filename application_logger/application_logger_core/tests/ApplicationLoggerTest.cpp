/*
 * Sends messages through Qt's logging macros and checks what comes out at the other end: the
 * announced event, the recent log text, the log files and the crash reports. The tests share one
 * logger and its directories, so they clear what they count or look only at the latest text. A
 * recorder has to be attached before the message is logged, because it sees only events announced
 * during its life. The expected texts depend on the environment that configures the logger and
 * sets the text filter for captures.
 */
#include <QFile>
#include <QLoggingCategory>
#include "LogEventRecorder.h"
#include <QStandardPaths>
#include <gmock/gmock.h>

#include "ApplicationLogger.h"
#include "LogCapture.h"
#include "TestEnvironment.h"

namespace {

Q_LOGGING_CATEGORY(lcTestCrash, "crash")

// The process-wide logger, installed as Qt's handler by the test environment.
class ApplicationLoggerTest : public testing::Test {
 protected:
  ApplicationLogger *m_logger = ApplicationLogger::instance();
};

TEST_F(ApplicationLoggerTest, IsOneInstanceWritingBelowTheTemporaryDataLocation) {
  EXPECT_EQ(ApplicationLogger::instance(), m_logger);
  // Queued receivers in other threads need the event type registered by name.
  EXPECT_EQ(QMetaType::fromName("LogEvent"), QMetaType::fromType<LogEvent>());
  const QString root = test_support::isolatedRoot();
  ASSERT_FALSE(root.isEmpty());
  EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).startsWith(root));
  // The added slash keeps a sibling from passing: with root "/tmp/a", the path "/tmp/ab/logs"
  // starts with the root but does not lie in it.
  EXPECT_TRUE(m_logger->logsDirectory().startsWith(root + "/"));
  EXPECT_TRUE(m_logger->crashReportsDirectory().startsWith(root + "/"));
  // Something must have been logged before the file list is checked, or the loop below could pass
  // over nothing.
  qInfo() << "a line for the file";
  ASSERT_FALSE(m_logger->logFileList().isEmpty());
  for (const QFileInfo &file : m_logger->logFileList()) {
    EXPECT_TRUE(file.absoluteFilePath().startsWith(root + "/"));
  }
}

TEST_F(ApplicationLoggerTest, QtMessagesReachTheLoggerWithTheirContext) {
  LogEventRecorder spy(m_logger);
  // The warning has to stay on the line directly below, since its number is compared with the
  // event's.
  const int line = __LINE__ + 1;
  qWarning() << "text" << QStringLiteral("with\nbreak") << 42;
  ASSERT_EQ(spy.count(), 1);
  const LogEvent event = spy.at(0);
  EXPECT_EQ(event.severity(), LogSeverity::Warning);
  EXPECT_EQ(event.category(), "default");
  EXPECT_EQ(event.lineNumber(), line);
  // QDebug quotes the QString and writes its line break as backslash and n; the logger turns that
  // back into a real break, as CR LF. The quotes stay.
  EXPECT_EQ(event.message(), "text \"with\r\nbreak\" 42");
  // GoogleTest builds this class name from the suite and test names, so renaming either one
  // changes the expected text.
  EXPECT_EQ(event.shortMethodName(),
            "ApplicationLoggerTest_QtMessagesReachTheLoggerWithTheirContext_Test::TestBody");
  EXPECT_TRUE(m_logger->recentLogText(-1).endsWith(
      QString::fromUtf8(event.formattedLine()) + "\r\n"));
}

TEST_F(ApplicationLoggerTest, CaptureLiesOverTheLoggerAndPutsItBack) {
  LogEventRecorder spy(m_logger);
  {
    test_support::LogCapture capture;
    qWarning() << "captured" << QStringLiteral("say \"hi\"\tnow");
    EXPECT_EQ(capture.texts(QtWarningMsg), QStringList({"captured \"say \"hi\"\tnow\""}));
  }
  // The recorder was connected the whole time, so a count of zero shows that the captured warning
  // did not reach the logger too.
  EXPECT_EQ(spy.count(), 0);
  qWarning() << "after";
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).message(), "after");
}

TEST_F(ApplicationLoggerTest, CriticalCrashMessageWritesAReportFile) {
  // Reports from earlier tests would spoil the count of one below.
  m_logger->clearCrashReports();
  qCCritical(lcTestCrash).noquote() << "Crash text\nwith lines";
  const QFileInfoList reports = m_logger->crashReportFileList();
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports.at(0).absolutePath(), m_logger->crashReportsDirectory());
  QFile report(reports.at(0).absoluteFilePath());
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  // Header lines end in CR LF, so splitting at LF leaves a CR on each of them. The message keeps
  // its own bare LF, which is why "Crash text" is compared without a CR.
  const QList<QByteArray> lines = report.readAll().split('\n');
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines.at(0), "Please, send this crash report to application manufacturer.\r");
  EXPECT_EQ(lines.at(1), "\r");
  EXPECT_TRUE(lines.at(2).startsWith("Timestamp: "));
  EXPECT_EQ(lines.at(3), "Application: morvek_tests\r");
  EXPECT_EQ(lines.at(4), "Version: \r");
  EXPECT_TRUE(lines.at(5).startsWith("Platform: "));
  EXPECT_EQ(lines.at(6), "\r");
  EXPECT_EQ(lines.at(7), "Crash text");
  EXPECT_EQ(lines.at(8), "with lines");
  // Logged from inside the handler, and still through the logger.
  EXPECT_TRUE(m_logger->recentLogText(-1).contains(
      "CrashReportUtil::handle:" ));
  EXPECT_TRUE(m_logger->recentLogText(-1).contains(
      " - Wrote new Crash Report by path:  \"" + reports.at(0).absoluteFilePath() + "\"\r\n"));
  m_logger->clearCrashReports();
}

}  // namespace
