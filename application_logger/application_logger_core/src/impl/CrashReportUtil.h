#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfoList>
#include <QString>

namespace application_logger_impl {

// Crash report files: one small text file per crash in the application's data location.
class CrashReportUtil {
 public:
  // Writes one report file with the header and `crashText`; a file that cannot be opened
  // loses the report silently.
  static void handle(const QString &crashText);

  // Created when missing; the working directory when it cannot be created.
  static QString crashReportsDirectory();
  static QString newCrashReportFileName();
  static QString crashReportFileName(const QDateTime &localTime);
  static QByteArray reportContent(const QString &crashText, const QDateTime &localTime);
  // "*.log" files of the directory, oldest first.
  static QFileInfoList crashReportFileList();
  static void clearCrashReports();
};

// Log files and crash reports hold user names, addresses and cookie values: what the logger
// creates is for its owner only, whatever the umask.
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// Creates `path` with its missing parents, each new one readable by its owner only; true when
// the directory exists afterwards. Directories that exist already are left as they are.
bool makeOwnerOnlyPath(const QString &path);

// "*.log" files (no directories) of `directory`, by last modification time, oldest first.
QFileInfoList logFilesOldestFirst(const QString &directory);

}  // namespace application_logger_impl
