// The control program's form on the display of the environment (the xvfb test gives it a private
// Xvfb) with the real server: a create-admin command whose password is typed with xdotool into
// "Other Options" starts the server with that password in its environment and not on its command
// line, which every local user can read in /proc; the settings file stays the user's alone; the
// administrator then logs in with the password. Exit code 0 when all of that held.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBrowser>
#include <QWindow>

#include "Application.h"
#include "ApplicationLogger.h"
#include "CentralWidget.h"
#include "DesktopCheck.h"
#include "MButton.h"
#include "MainWindow.h"
#include "NativeTestClient.h"
#include "PathUtil.h"
#include "TestEnvironment.h"
#include "WaitUntil.h"
#include "handshake_login_logout/LoginResponseStatus.h"

using desktop_check::check;
using test_support::waitUntil;

namespace {

const QString kPassword = QStringLiteral("Typed-Secret-42");

// Runs xdotool to its end while the event loop goes on to receive what it sends.
bool xdotool(const QStringList &arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  return waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000) &&
         process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QByteArray procFile(qint64 pid, const char *name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString &path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

}  // namespace

int main(int argc, char **argv) {
  test_support::isolateUserDirectories();
  QCoreApplication::setOrganizationName(QStringLiteral("Morvek"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvek Server GUI"));
  ApplicationLogger::instance();
  PathUtil::setMorvekServerAppPathNameForTests(QStringLiteral(MORVEK_SERVER_APP_PATH));
  {
    QSettings settings;
    settings.setValue(QStringLiteral("common_configs/server_launch/m_storageDir"),
                      test_support::isolatedRoot() + QStringLiteral("/storage"));
  }
  Application application(argc, argv);
  {
    MainWindow window;
    auto *options = window.findChild<QLineEdit *>(QStringLiteral("otherOptionsField"));
    auto *process = window.findChild<QProcess *>();
    auto *viewer = window.findChild<QTextBrowser *>();
    check(options != nullptr && process != nullptr && viewer != nullptr, "the form has its fields");
    check(waitUntil([&] { return window.windowHandle()->isExposed(); }), "the window is exposed");
    options->setFocus();
    // A later '--listen' wins: the system chooses the port, and the ready line tells it.
    const QString typed = QStringLiteral("--listen 127.0.0.1:0 --create-admin --username admin --password ") + kPassword;
    check(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.winId())}) &&
              waitUntil([&] { return options->hasFocus() && window.isActiveWindow(); }),
          "the options field has the keyboard");
    // "--" ends xdotool's own options: the text begins with a dash.
    check(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("--"), typed}) &&
              waitUntil([&] { return options->text() == typed; }),
          "the options are typed");
    // Leaving the field finishes the edit, which stores it.
    check(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}) &&
              waitUntil([&] { return QSettings().value(QStringLiteral("common_configs/server_launch/m_otherOptions")) == typed; }),
          "the typed options are stored");
    check(modeOf(QSettings().fileName()) == 0600, "the settings file is the user's alone");

    window.findChild<MButton *>(QStringLiteral("startStopButton"))->click();
    check(waitUntil([&] { return process->state() == QProcess::Running; }), "Start runs the server");
    const QByteArray commandLine = procFile(process->processId(), "cmdline");
    check(commandLine.contains("--create-admin") && !commandLine.contains(kPassword.toUtf8()),
          "the password is not on the server's command line");
    check(procFile(process->processId(), "environ").split('\0').contains("MORVEK_PASSWORD=" + kPassword.toUtf8()),
          "the password is in the server's environment");

    const QRegularExpression ready(QStringLiteral("Listening on 127\\.0\\.0\\.1:(\\d+): native clients over TLS"));
    check(waitUntil([&] { return ready.match(viewer->toPlainText()).hasMatch(); }, 120000), "the server is ready");
    const quint16 port = quint16(ready.match(viewer->toPlainText()).captured(1).toUInt());
    test_support::NativeTestClient client;
    const bool loggedIn = client.connectToServer(port) && client.handshake() != nullptr && [&] {
      const auto response = client.logIn(QStringLiteral("admin"), kPassword);
      return response != nullptr && response->status() == LoginResponseStatus::Success;
    }();
    check(loggedIn, "the administrator logs in with the typed password");
    check(!viewer->toPlainText().contains(kPassword), "the password shows nowhere in the output");
    dynamic_cast<CentralWidget *>(window.centralWidget())->stop();
    check(process->state() == QProcess::NotRunning, "the server stops");
  }
  test_support::removeIsolatedRoot();
  return desktop_check::exitCode();
}
