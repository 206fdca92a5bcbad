/*
 * Drives the whole crash path in forked children and checks how they end, what they print and
 * which report file they leave. Each EXPECT_EXIT body sets a report handler and provokes a fault;
 * afterwards the parent looks for the report through the logger. The fixture clears the reports
 * before and after each test, so a test finds only its own.
 */
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "ApplicationLogger.h"
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "TestEnvironment.h"

namespace {

// The child of a death test ends only through the crash path.
[[noreturn]] void waitForever() {
  // pause returns once a signal handler has returned, so it has to be called again.
  for (;;) {
    pause();
  }
}

// 7 is the code that terminateProcessNow passes to _exit. A child killed by a signal fails
// WIFEXITED and so does not count.
bool exitedWithFailFastCode(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 7; }

// The forked child shares the parent's temporary data location, so the parent reads the
// report the child wrote.
class CrashReportDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    // In the fast style the child carries on from the fork without starting the program again, so
    // it keeps the parent's logger and paths.
    GTEST_FLAG_SET(death_test_style, "fast");
    m_logger->clearCrashReports();
  }
  void TearDown() override { m_logger->clearCrashReports(); }

  QString onlyReport() {
    const QFileInfoList reports = m_logger->crashReportFileList();
    // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value; the
    // empty list is therefore handled separately below.
    EXPECT_EQ(reports.size(), 1);
    if (reports.isEmpty()) {
      return QString();
    }
    QFile file(reports.first().absoluteFilePath());
    // Opened without text mode, so the \r\n and \n line ends reach the comparisons unchanged.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reports.first().absoluteFilePath().startsWith(test_support::isolatedRoot() + "/"));
    return QString::fromUtf8(file.readAll());
  }

  // The lines between "Call stack:" and the blank line after it.
  static QStringList callStackOf(const QString &report) {
    const qsizetype start = report.indexOf("Call stack:\n");
    const qsizetype end = report.indexOf("\n\nSorry, but this error is unrecoverable");
    // indexOf gives -1 for a missing marker; a missing end marker is caught by end being less than
    // start.
    if (start < 0 || end < start) {
      return {};
    }
    // 12 is the length of the marker: 11 characters of "Call stack:" and the line feed.
    const qsizetype first = start + 12;
    return report.mid(first, end - first).split('\n');
  }

  ApplicationLogger *m_logger = ApplicationLogger::instance();
};

// The fault happens on the worker while the child's main thread waits, so the exit code also shows
// that a crash on one thread ends the whole process.
TEST_F(CrashReportDeathTest, WorkerThreadCrashEndsWithSevenAndLeavesAReport) {
  EXPECT_EXIT(
      {
        ExecutionMonitor::setCrashReportHandler(&CoreCrashReporter::onCrashReport);
        ExecutionMonitor::simulateCrashInWorkerThread();
        waitForever();
      },
      exitedWithFailFastCode, "Critical CoreCrashReporter::onCrashReport:[0-9]+ - Unable to");

  const QString report = onlyReport();
  // The heading uses \r\n, while the report text below keeps the bare \n that crashReportText puts
  // in.
  EXPECT_TRUE(report.startsWith(
      "Please, send this crash report to application manufacturer.\r\n\r\nTimestamp: "));
  EXPECT_TRUE(report.contains(
      "\r\n\r\nUnable to continue because of a hardware or system error:\n\n"
      "\"The thread tried to read from or write to a virtual address that it does not have "
      "appropriate access to.\"\n\n"
      "Thread: ExecutionMonitorCrashSimulatorWorkerThread\n\n"
      "Call stack:\n"));
  EXPECT_TRUE(report.endsWith(
      "\n\nSorry, but this error is unrecoverable, application will be closed."));
  const QStringList frames = callStackOf(report);
  EXPECT_GE(frames.size(), 1);
  // 150 is the frame limit that onUnhandledException passes to the walker.
  EXPECT_LE(frames.size(), 150);
  ASSERT_FALSE(frames.isEmpty());
  // Frame 0 is the faulting instruction itself.
  EXPECT_THAT(frames.first().toStdString(),
              testing::HasSubstr("ExecutionMonitor::simulateCrashInCurrentThread()"));
  EXPECT_TRUE(frames.first().startsWith("/"));
  // Finding execute further out shows that the walk went past the faulting instruction, which
  // would stand alone if the unwinder had stopped at the signal frame.
  EXPECT_TRUE(frames.join('\n').contains("ExecutionMonitor::execute"));
}

// The forked child continues on the thread that called fork, which is the application's thread
// here, so onUnhandledException picks the fixed name instead of an object name.
TEST_F(CrashReportDeathTest, MainThreadCrashNamesTheMainThread) {
  EXPECT_EXIT(
      {
        ExecutionMonitor::setCrashReportHandler(&CoreCrashReporter::onCrashReport);
        ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
      },
      exitedWithFailFastCode, "");
  EXPECT_TRUE(onlyReport().contains("\n\nThread: Main Thread\n\n"));
}

// An empty handler sends onUnhandledException down its qCritical branch. Streaming a QString puts
// it in quotes, hence the quote before "Unable", and no report file appears because
// CoreCrashReporter is not called.
TEST_F(CrashReportDeathTest, WithoutAHandlerTheReportIsLoggedAsCritical) {
  EXPECT_EXIT(
      {
        ExecutionMonitor::setCrashReportHandler({});
        ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
      },
      exitedWithFailFastCode,
      // Each line end inside the line is followed by a tab and "> ".
      "Critical ExecutionMonitorImpl::onUnhandledException:[0-9]+ - \"Unable to continue because "
      "of a hardware or system error:\r\n\t> \r\n\t> \"The thread tried");
  EXPECT_TRUE(m_logger->crashReportFileList().isEmpty());
}

// The std::thread never enters execute and so has no monitor. Any end other than exit code 7
// passes: death by the signal in a plain build, or another exit code under AddressSanitizer.
TEST_F(CrashReportDeathTest, AFaultOnAnUnmonitoredThreadIsLeftToTheEarlierHandler) {
  EXPECT_EXIT(
      {
        ExecutionMonitor::setCrashReportHandler(&CoreCrashReporter::onCrashReport);
        ExecutionMonitor::execute([] {});  // the fault handler is in place from here on
        std::thread([] { ExecutionMonitor::simulateCrashInCurrentThread(); }).join();
        waitForever();
      },
      [](int status) { return !exitedWithFailFastCode(status); },
#if defined(__SANITIZE_ADDRESS__)
      "AddressSanitizer: SEGV"
#else
      ""
#endif
  );
  EXPECT_TRUE(m_logger->crashReportFileList().isEmpty());
}

}  // namespace
