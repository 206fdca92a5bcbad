#include "CrashReportViewer.h"

#include <QApplication>
#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>

#include "ApplicationLogger.h"
#include "CoreCrashReporter.h"
#include "ErrorReportText.h"
#include "FileUtil.h"
#include "FontUtil.h"
#include "MStyle.h"
#include "impl/CrashReportDialogImpl.h"

extern char **environ;

namespace CrashReportViewer {
namespace {

constexpr char kOption[] = "--show-crash-report";

// The newest crash report, if it is the one just written: a report that could not be written
// must not bring up an older one.
QString writtenReportFile(const QString &report) {
  const QFileInfoList reports = ApplicationLogger::instance()->crashReportFileList();
  if (reports.isEmpty()) {
    return QString();
  }
  const QString path = reports.last().absoluteFilePath();
  QByteArray content;
  if (!FileUtil::readAll(path, &content) || !content.endsWith(report.toUtf8())) {
    return QString();
  }
  return path;
}

void startViewer(const std::string &programName, const QString &reportFile) {
  std::string argument0 = programName;
  std::string argument1 = kOption;
  std::string argument2 = QFile::encodeName(reportFile).toStdString();
  char *const arguments[] = {argument0.data(), argument1.data(), argument2.data(), nullptr};

  // The faulting thread blocks the fault signal, and the child would inherit that mask.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, "/proc/self/exe", nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    qCritical() << "Can't start the crash report viewer:" << std::strerror(error);
  }
}

}  // namespace

QString option() { return QString::fromLatin1(kOption); }

QString reportFileArgument(int argc, char **argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], kOption) == 0) {
      return QFile::decodeName(argv[i + 1]);
    }
  }
  return QString();
}

ExecutionMonitor::CrashReportHandler crashHandler(const char *programName) {
  const std::string program = programName != nullptr ? programName : "";
  return [program](const QString &crashText) {
    const QString report = crashText + QStringLiteral("\n\n") + buildErrorReportText();
    CoreCrashReporter::onCrashReport(report);
    const QString reportFile = writtenReportFile(report);
    if (reportFile.isEmpty()) {
      qCritical() << "The crash report was not written, so the crash report viewer does not start";
      return;
    }
    startViewer(program, reportFile);
  };
}

int run(int &argc, char **argv, const QString &reportFile) {
  ApplicationLogger::instance();
  QApplication application(argc, argv);
  QApplication::setStyle(MStyle::create(QApplication::style()));
  FontUtil::emojiFont();
  QApplication::setFont(FontUtil::applicationFont());
  QByteArray content;
  if (!FileUtil::readAll(reportFile, &content)) {
    return 1;
  }
  auto *dialog = new error_report_impl::CrashReportDialogImpl(QString::fromUtf8(content), nullptr);
  dialog->exec();
  return 0;
}

}  // namespace CrashReportViewer
