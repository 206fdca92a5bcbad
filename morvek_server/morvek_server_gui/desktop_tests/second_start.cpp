// Runs the real control program on the display of the environment (the xvfb test gives it a
// private Xvfb): a first instance started at log-in with start-minimized shows no window and
// starts its server; a second start exits with 0 and makes the first show its window; kill -9
// of the first ends its server too. Exit code 0 when all of that held.
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QDir>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <cstdio>
#include <functional>

#include "DesktopCheck.h"
#include "TestEnvironment.h"

using desktop_check::check;

namespace {

// Polls the condition while letting children run; false after the limit, which only a broken
// build reaches.
bool waitFor(const std::function<bool()> &condition, int limitMillis) {
  QDeadlineTimer deadline(limitMillis);
  while (!deadline.hasExpired()) {
    if (condition()) {
      return true;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(100);
  }
  return condition();
}

bool accepts(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(500);
}

// The port of the server's ready line in its log files; 0 before it stands there.
quint16 readyPort(const QString &logsDir) {
  const QRegularExpression ready(QStringLiteral("Listening on 127\\.0\\.0\\.1:(\\d+): native clients over TLS"));
  for (const QString &name : QDir(logsDir).entryList({QStringLiteral("*.log")}, QDir::Files)) {
    QFile file(QDir(logsDir).filePath(name));
    if (file.open(QIODevice::ReadOnly)) {
      const QRegularExpressionMatch match = ready.match(QString::fromUtf8(file.readAll()));
      if (match.hasMatch()) {
        return quint16(match.captured(1).toUInt());
      }
    }
  }
  return 0;
}

QByteArray visibleProgramWindows() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--classname"), QStringLiteral("morvek_server_gui")});
  xdotool.waitForFinished(30000);
  return xdotool.readAllStandardOutput().trimmed();
}

}  // namespace

int main(int argc, char **argv) {
  test_support::isolateUserDirectories();
  QCoreApplication application(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Morvek"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvek Server GUI"));

  const QString storageDir = test_support::isolatedRoot() + QStringLiteral("/storage");
  const QString logsDir = test_support::isolatedRoot() + QStringLiteral("/server logs");
  {
    QSettings settings;
    settings.setValue(QStringLiteral("common_configs/general/m_startAtSystemStartup"), QStringLiteral("TRUE"));
    settings.setValue(QStringLiteral("common_configs/general/m_startMinimized"), QStringLiteral("TRUE"));
    settings.setValue(QStringLiteral("common_configs/server_launch/m_storageDir"), storageDir);
    // A later '--listen' wins: the system chooses the port, and the server's ready line in its
    // log file tells it.
    settings.setValue(QStringLiteral("common_configs/server_launch/m_otherOptions"),
                      QStringLiteral("--listen 127.0.0.1:0 --log-dir '%1'").arg(logsDir));
  }

  QProcess first;
  first.setProcessChannelMode(QProcess::ForwardedChannels);
  first.start(QStringLiteral(MORVEK_SERVER_GUI_PATH), {QStringLiteral("--autostart")});
  check(first.waitForStarted(30000), "the first instance starts");
  quint16 port = 0;
  check(waitFor([&] { return (port = readyPort(logsDir)) != 0; }, 120000) && accepts(port),
        "started at log-in, it starts its server");
  check(visibleProgramWindows().isEmpty(), "started minimized, it shows no window");

  QProcess second;
  second.setProcessChannelMode(QProcess::ForwardedChannels);
  second.start(QStringLiteral(MORVEK_SERVER_GUI_PATH));
  check(second.waitForFinished(60000) && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0,
        "a second start exits with 0");
  check(waitFor([] { return !visibleProgramWindows().isEmpty(); }, 30000),
        "the second start shows the first one's window");
  check(first.state() == QProcess::Running, "the first instance keeps running");

  const QString lockFile = storageDir + QStringLiteral("/morvek_server_database_v9.db.lock");
  check(QFile::exists(lockFile), "the server holds its database lock");
  ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
  first.waitForFinished(30000);
  check(waitFor([&] { return !accepts(port); }, 20000), "kill -9 of the control program ends its server");
  // The server may not get to remove its lock file (its output pipe is gone with the control
  // program), but no live process holds it once the server has ended, which may come a moment
  // after its listener has closed, so the next start takes it.
  QLockFile lock(lockFile);
  lock.setStaleLockTime(0);
  check(waitFor([&] { return lock.tryLock(0); }, 20000), "no process holds the database lock any more");
  lock.unlock();

  test_support::removeIsolatedRoot();
  return desktop_check::exitCode();
}
