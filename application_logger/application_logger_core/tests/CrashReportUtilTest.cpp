/*
 * Checks the static crash report helpers directly, without logging a message. The name and content
 * are compared for one fixed time, while the directory tests work on real files below the isolated
 * root. That directory is shared with other tests in the process, so the listing test empties it
 * first and removes its extra entries at the end.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <gmock/gmock.h>

#include "TestEnvironment.h"
#include "impl/CrashReportUtil.h"

using application_logger_impl::CrashReportUtil;

namespace {

// Local time, because name and header show the local clock; the expected texts then hold in
// whichever time zone the test runs.
const QDateTime kCrashTime(QDate(2026, 12, 14), QTime(16, 0, 14), Qt::LocalTime);

TEST(CrashReportUtilTest, NameAndContentOfAReport) {
  EXPECT_EQ(CrashReportUtil::crashReportFileName(kCrashTime), "crash-14-12-2026-16-00-14.log");
  // Application name, version and platform are read at run time, so the comparison does not depend
  // on the machine. The body keeps its bare LF and is encoded as UTF-8.
  const QByteArray expected =
      "Please, send this crash report to application manufacturer.\r\n\r\n"
      "Timestamp: Mon Dec 14 16:00:14 2026\r\n"
      "Application: " + QCoreApplication::applicationName().toUtf8() + "\r\n"
      "Version: " + QCoreApplication::applicationVersion().toUtf8() + "\r\n"
      "Platform: " + QSysInfo::prettyProductName().toUtf8() + "\r\n\r\n"
      "line one\nz\xc3\xa4hler";
  EXPECT_EQ(CrashReportUtil::reportContent(QString::fromUtf8("line one\nz\xc3\xa4hler"),
                                           kCrashTime),
            expected);
}

TEST(CrashReportUtilTest, DirectoryIsInTheDataLocation) {
  const QString directory = CrashReportUtil::crashReportsDirectory();
  EXPECT_TRUE(directory.startsWith(test_support::isolatedRoot()));
  EXPECT_TRUE(directory.endsWith("/crash_reports"));
  EXPECT_TRUE(QDir(directory).exists());
}

TEST(CrashReportUtilTest, ListIsOldestFirstAndClearingLeavesOtherFiles) {
  CrashReportUtil::clearCrashReports();
  CrashReportUtil::clearCrashReports();  // on an empty directory: nothing happens
  const QString directory = CrashReportUtil::crashReportsDirectory();
  const QDateTime base = QDateTime::currentDateTime().addDays(-1);
  // By age the reports run b (30 s), a (20 s), c (10 s), which is neither the order of names nor
  // the order of creation. The text file is the oldest and would come first if it were listed.
  const struct {
    const char *name;
    int ageSeconds;
  } files[] = {{"crash-b.log", 30}, {"crash-c.log", 10}, {"crash-a.log", 20}, {"notes.txt", 40}};
  for (const auto &entry : files) {
    QFile file(directory + "/" + entry.name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The time is set while the file is open and nothing is written afterwards, so closing it has
    // no pending data that could change the time.
    ASSERT_TRUE(file.setFileTime(base.addSecs(-entry.ageSeconds),
                                 QFileDevice::FileModificationTime));
  }
  // A directory whose name ends like a report's must not be listed either.
  QDir().mkpath(directory + "/dir.log");
  QStringList names;
  for (const QFileInfo &info : CrashReportUtil::crashReportFileList()) {
    names.append(info.fileName());
  }
  EXPECT_EQ(names, QStringList({"crash-b.log", "crash-a.log", "crash-c.log"}));

  CrashReportUtil::clearCrashReports();
  EXPECT_TRUE(CrashReportUtil::crashReportFileList().isEmpty());
  EXPECT_TRUE(QFile::exists(directory + "/notes.txt"));
  // Clearing leaves this file, so the test removes it itself.
  QFile::remove(directory + "/notes.txt");
  QDir(directory).rmdir("dir.log");
}

}  // namespace
