// error_report_crash_check <control program> <png path>: on the display given by the environment
// (the xvfb test runs it on a private Xvfb), starts the real control program, waits for its main
// window, crashes it with SIGSEGV and checks that it wrote its crash report, ended with exit code 7
// and that a separate viewer process then shows the report; writes a PNG of the viewer's window.
// Exit code 0 when every check holds.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <cstdio>
#include <csignal>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>

#include "TestEnvironment.h"
#include "WaitUntil.h"

namespace {

const QString kClassName = QStringLiteral("morvek_server_gui");

int g_failures = 0;

void check(bool condition, const QString &what) {
  if (!condition) {
    ++g_failures;
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
  }
}

QString xdotool(const QStringList &arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  tool.waitForFinished(30000);
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

struct Window {
  WId id = 0;
  qint64 pid = 0;
};

// The visible windows of the program's class with the process that owns each.
QList<Window> visibleWindows() {
  QList<Window> windows;
  const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                               QStringLiteral("--classname"), kClassName});
  for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
    windows.append({WId(id.toULongLong()),
                    xdotool({QStringLiteral("getwindowpid"), id}).toLongLong()});
  }
  return windows;
}

QImage grab(WId window) {
  return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

// Widgets have been painted, which happens only once the event loop runs: an unpainted window
// shows the root's black and white weave or nothing.
bool isPainted(const QImage &image) {
  QSet<QRgb> colors;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      colors.insert(image.pixel(x, y));
      if (colors.size() > 2) {
        return true;
      }
    }
  }
  return false;
}

std::optional<Window> paintedWindowOf(const std::function<bool(qint64 pid)> &owner) {
  for (const Window &window : visibleWindows()) {
    if (owner(window.pid) && isPainted(grab(window.id))) {
      return window;
    }
  }
  return std::nullopt;
}

QStringList commandLineOf(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QStringList arguments;
  for (const QByteArray &argument : file.readAll().split('\0')) {
    arguments.append(QFile::decodeName(argument));
  }
  if (!arguments.isEmpty() && arguments.last().isEmpty()) {
    arguments.removeLast();
  }
  return arguments;
}

int run(const QString &programPath, const QString &pngPath) {
  const QString root = test_support::isolatedRoot();
  QProcess program;
  program.setProgram(programPath);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.setStandardOutputFile(root + QStringLiteral("/control_program.log"));
  program.start();
  if (!program.waitForStarted(30000)) {
    check(false, QStringLiteral("the control program starts: ") + program.errorString());
    return 1;
  }
  const qint64 pid = program.processId();

  std::optional<Window> mainWindow;
  check(test_support::waitUntil(
            [&] {
              mainWindow = paintedWindowOf([&](qint64 owner) { return owner == pid; });
              return mainWindow.has_value();
            },
            60000),
        QStringLiteral("the control program shows its painted main window"));
  if (!mainWindow) {
    program.kill();
    program.waitForFinished(30000);
    return 1;
  }

  ::kill(pid_t(pid), SIGSEGV);
  check(program.waitForFinished(60000), QStringLiteral("the crashed program ends"));
  check(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 7,
        QStringLiteral("the crashed program ends with exit code 7, not %1 (%2)")
            .arg(program.exitCode())
            .arg(program.exitStatus() == QProcess::NormalExit ? "exit" : "signal"));

  const QDir reports(qEnvironmentVariable("XDG_DATA_HOME") +
                     QStringLiteral("/Morvek/Morvek Server GUI/crash_reports"));
  const QStringList files = reports.entryList({QStringLiteral("*.log")}, QDir::Files);
  check(files.size() == 1, QStringLiteral("one crash report file, not %1").arg(files.size()));
  const QString reportPath = files.isEmpty() ? QString() : reports.absoluteFilePath(files.first());
  QFile report(reportPath);
  const QString text = report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll()) : QString();
  for (const char *part : {"Unable to continue because of a hardware or system error:",
                           "Thread: Main Thread", "-------------------- Application Info\n",
                           "\nApplication Name: Morvek Server GUI",
                           "-------------------- OS Info\n", "-------------------- Logs\n"}) {
    check(text.contains(QString::fromUtf8(part)), QStringLiteral("the report holds ") + part);
  }

  std::optional<Window> viewer;
  check(test_support::waitUntil(
            [&] {
              viewer = paintedWindowOf([&](qint64 owner) { return owner > 0 && owner != pid; });
              return viewer.has_value();
            },
            60000),
        QStringLiteral("a viewer process shows a painted window"));
  if (!viewer) {
    return 1;
  }
  const QStringList viewerArguments = commandLineOf(viewer->pid);
  check(viewerArguments.mid(1) == QStringList({QStringLiteral("--show-crash-report"), reportPath}),
        QStringLiteral("the viewer shows the report file: ") + viewerArguments.join(u' '));
  check(xdotool({QStringLiteral("getwindowname"), QString::number(viewer->id)}) ==
            QStringLiteral("Fatal Error - Morvek Server GUI"),
        QStringLiteral("the viewer's window is the crash report dialog"));
  const QImage image = grab(viewer->id);
  check(image.save(pngPath), QStringLiteral("the viewer's picture is written to ") + pngPath);

  // The viewer outlived its parent and is now this process's child (a subreaper).
  ::kill(pid_t(viewer->pid), SIGTERM);
  int status = 0;
  check(::waitpid(pid_t(viewer->pid), &status, 0) == pid_t(viewer->pid),
        QStringLiteral("the viewer ends"));
  return g_failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: error_report_crash_check <control program> <png path>\n");
    return 2;
  }
  test_support::isolateUserDirectories();
  // The viewer that the crashing program starts comes to this process when its parent ends.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  QApplication application(argc, argv);
  const int result = run(QFile::decodeName(argv[1]), QFile::decodeName(argv[2]));
  test_support::removeIsolatedRoot();
  std::fprintf(stderr, "%s\n", result == 0 ? "crash report viewer check passed" : "crash report viewer check failed");
  return result;
}
