/*
 * Writes each crash text to a report file of its own and lists or deletes those files; it also
 * holds the directory and listing helpers that the log files share. ApplicationLoggerImpl calls
 * handle for a crash message, and handle reports the written path back through logFromLogger. The
 * directory is looked up, and created if missing, on each call, so no state is kept between calls.
 */
#include "impl/CrashReportUtil.h"

#include "impl/ApplicationLoggerImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>

namespace application_logger_impl {

QFileInfoList logFilesOldestFirst(const QString &directory) {
  // Names hold their creation time, so they order files whose modification times are equal
  // (QDir's reversed time order would put the newest name first among those).
  QFileInfoList files =
      QDir(directory).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
  // The sort must be stable to keep the name order among equal times.
  std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
    return a.lastModified() < b.lastModified();
  });
  return files;
}

bool makeOwnerOnlyPath(const QString &path) {
  // Cleaning removes "..", doubled and trailing slashes, so that each step to the parent really
  // climbs one level.
  const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
  if (QFileInfo(absolute).isDir()) {
    return true;
  }
  const QString parent = QFileInfo(absolute).path();
  // Climbs to the nearest existing directory and creates the missing levels on the way back. The
  // root is its own parent, which ends the climb. A plain file in the path makes mkdir fail, and
  // the result is false.
  if (parent != absolute && !makeOwnerOnlyPath(parent)) {
    return false;
  }
  // Another thread or process may make it at the same moment.
  return QDir().mkdir(absolute, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
         QFileInfo(absolute).isDir();
}

QString CrashReportUtil::crashReportsDirectory() {
  const QString path = QDir::toNativeSeparators(
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
      QStringLiteral("/crash_reports"));
  if (makeOwnerOnlyPath(path)) {
    return QDir(path).absolutePath();
  }
  return QDir::currentPath();
}

QString CrashReportUtil::crashReportFileName(const QDateTime &localTime) {
  return QStringLiteral("crash-") + localTime.toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss")) +
         QStringLiteral(".log");
}

// Only composes a name from the current time; no file is created or reserved.
QString CrashReportUtil::newCrashReportFileName() {
  return crashReportFileName(QDateTime::currentDateTime());
}

// The crash text follows the header and a blank line unchanged, with no line end added after it.
QByteArray CrashReportUtil::reportContent(const QString &crashText, const QDateTime &localTime) {
  QByteArray content;
  content += "Please, send this crash report to application manufacturer.\r\n\r\n";
  content += "Timestamp: " + localTime.toString(Qt::TextDate).toUtf8() + "\r\n";
  content += "Application: " + QCoreApplication::applicationName().toUtf8() + "\r\n";
  content += "Version: " + QCoreApplication::applicationVersion().toUtf8() + "\r\n";
  content += "Platform: " + QSysInfo::prettyProductName().toUtf8() + "\r\n\r\n";
  content += crashText.toUtf8();
  return content;
}

void CrashReportUtil::handle(const QString &crashText) {
  // Read once, so the file name and the timestamp inside the report agree.
  const QDateTime now = QDateTime::currentDateTime();
  const QString path = QDir::toNativeSeparators(QDir(crashReportsDirectory()).absolutePath() +
                                                u'/' + crashReportFileName(now));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered,
                 kOwnerOnlyFile)) {
    return;
  }
  file.write(reportContent(crashText, now));
  file.flush();
  file.close();
  QString quotedPath;
  // Quotes and escapes the path as qDebug would. The temporary is destroyed at the end of the
  // statement, which completes the string, and nospace avoids a trailing blank.
  QDebug(&quotedPath).nospace() << path;
  // A debug message of the "default" category cannot be taken for another crash, so handling it
  // does not come back here.
  const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "default");
  ApplicationLoggerImpl::logFromLogger(
      QtDebugMsg, context, QStringLiteral("Wrote new Crash Report by path:  ") + quotedPath);
}

QFileInfoList CrashReportUtil::crashReportFileList() {
  return logFilesOldestFirst(crashReportsDirectory());
}

void CrashReportUtil::clearCrashReports() {
  for (const QFileInfo &info : crashReportFileList()) {
    // A failed removal is ignored and the loop goes on with the next file.
    QFile::remove(info.absoluteFilePath());
  }
}

}  // namespace application_logger_impl
