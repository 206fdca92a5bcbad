/*
 * Manages a systemd unit by writing its files directly and leaving the rest to systemctl, and runs
 * the server when systemd launches it. Installing writes the optional secret file first, then the
 * unit that names it, then reloads and enables; removing stops and disables before it deletes. The
 * installed command line carries a marker argument, by which a later launch can be recognised.
 * Failures travel back as false plus an optional text. No state is kept here between calls: it
 * lives in the files and in systemd.
 */
#include "SystemdService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>

#include "ApplicationLogger.h"
#include "CommandLineArgs.h"
#include "MorvekServerApp.h"
#include "impl/SdNotify.h"

namespace {

// The environment file is named after the first and the unit file after the second, so the two
// must change together. After a change, a service installed under the old name is no longer found
// by uninstall() or start().
const QString kServiceName = QStringLiteral("MorvekServer");
const QString kUnitName = QStringLiteral("MorvekServer.service");
// unitText() writes this word into ExecStart and isRunAsService() looks for it.
const QString kRunAsServiceArgument = QStringLiteral("--run-as-service");

const QString kOpenManagerFailure = QStringLiteral("Failed to open Service Control Manager. ");
const QString kCreateFailure = QStringLiteral("Failed to create systemd service. ");
const QString kUpdateFailure = QStringLiteral("Failed to update systemd service configuration. ");
const QString kDeleteFailure = QStringLiteral("Failed to delete systemd service. ");
const QString kStopFailure = QStringLiteral("Failed to stop systemd service. ");
const QString kOpenForStartupFailure =
    QStringLiteral("Failed to open systemd service for startup. ");
const QString kStartFailure = QStringLiteral("Failed to start systemd service. ");
const QString kQueryFailure = QStringLiteral("Failed to query systemd service status. ");

// The outcome of one systemctl call: whether it ran to its end, with which exit code, and the
// error text of a failure.
struct SystemctlResult {
  // False when the program could not be started or was killed by a signal; a non-zero exit code
  // still counts as run. The polling in start() depends on this difference.
  bool ran = false;
  int exitCode = -1;
  // Filled in for exit code 0 as well, so success is told by ok(), not by an empty text.
  QString errorText;

  bool ok() const { return ran && exitCode == 0; }
};

SystemctlResult systemctl(const QStringList &arguments) {
  // An override that is set but empty counts as unset.
  const QString program = qEnvironmentVariableIsEmpty("MORVEK_SYSTEMCTL")
                              ? QStringLiteral("systemctl")
                              : qEnvironmentVariable("MORVEK_SYSTEMCTL");
  QProcess process;
  // Its own messages say what went wrong; they reach the console as they are.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  // -1 waits without limit. The default of QProcess gives up after 30 seconds, and stopping a
  // service may take longer.
  if (!process.waitForStarted(-1) || !process.waitForFinished(-1) ||
      process.exitStatus() != QProcess::NormalExit) {
    return {false, -1,
            QStringLiteral("Cannot run ") + program + QStringLiteral(". ") + process.errorString()};
  }
  return {true, process.exitCode(),
          QStringLiteral("systemctl exit code ") + QString::number(process.exitCode())};
}

// Returns false so that a caller can report and leave in one statement. The pointer may be null,
// as it is by default in the public operations.
bool fail(QString *errorText, const QString &text) {
  if (errorText != nullptr) {
    *errorText = text;
  }
  return false;
}

// Specifiers are expanded in every setting of a unit file.
QString escapeSpecifiers(const QString &text) {
  // A copy, because replace() works in place. "/srv/50%" becomes "/srv/50%%", which systemd reads
  // as "/srv/50%" again.
  QString escaped = text;
  return escaped.replace(u'%', QStringLiteral("%%"));
}

bool writeEnvironmentFile(const QString &path, const QString &password, QString *error) {
  // NewOnly below refuses an existing file, so the one from an earlier install has to go first.
  QFile::remove(path);
  QFile file(path);
  // Created for the owner alone before the secret is written.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    *error = file.errorString();
    return false;
  }
  const QByteArray line =
      SystemdService::environmentLine(CommandLineArgs::sslPrivateKeyPasswordVariable(), password)
          .toUtf8();
  // flush() empties the buffer of QFile here, so that a full disk is noticed while it can still be
  // reported.
  if (file.write(line) != line.size() || !file.flush()) {
    *error = file.errorString();
    file.close();
    // A truncated pass phrase must not stay behind.
    QFile::remove(path);
    return false;
  }
  return true;
}

bool writeUnitFile(const QString &path, const QString &text, QString *error) {
  // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed update
  // leaves the previous unit whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    *error = file.errorString();
    return false;
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
  return true;
}

}  // namespace

bool SystemdService::isRunAsService(int argc, char **argv) {
  // Index 0 is the program path. Working on the raw argv lets this run before an application
  // object exists.
  for (int i = 1; i < argc; ++i) {
    if (QString::fromLocal8Bit(argv[i]) == kRunAsServiceArgument) {
      return true;
    }
  }
  return false;
}

int SystemdService::run(int &argc, char **argv) {
  // Checked before the application object is built, because its constructor already starts the
  // whole server.
  if (!morvek_server_app_impl::hasNotifySocket()) {
    ApplicationLogger::instance()->setConfig(MorvekServerApp::commandLineLoggerConfig());
    qCritical().noquote() << QStringLiteral(
        "Failed to start systemd service dispatcher. The NOTIFY_SOCKET environment variable is "
        "not set: the program was not started by systemd.");
    return 1;
  }
  MorvekServerApp app(argc, argv);
  // A failed start returns before READY=1 is sent, so with Type=notify systemd does not take the
  // service for started.
  if (app.exitCode() != 0) {
    return app.exitCode();
  }
  // Connected before exec(), so that leaving the event loop is announced before the teardown in
  // the destructor of the application.
  QObject::connect(&app, &QCoreApplication::aboutToQuit,
                   [] { morvek_server_app_impl::sdNotify("STOPPING=1"); });
  morvek_server_app_impl::sdNotify("READY=1");
  return QCoreApplication::exec();
}

bool SystemdService::install(const QString &sslPrivateKeyPassword, QString *errorText) {
  const QString unitPath = unitFilePath();
  // Chosen before anything is written; afterwards the unit would exist in both cases.
  const QString &failure = QFileInfo::exists(unitPath) ? kUpdateFailure : kCreateFailure;
  if (!QDir().mkpath(unitDirectory())) {
    return fail(errorText, failure + QStringLiteral("Cannot create directory ") + unitDirectory());
  }
  QString error;
  const QString environmentFile =
      sslPrivateKeyPassword.isEmpty() ? QString() : environmentFilePath();
  if (environmentFile.isEmpty()) {
    // Reinstalling without a pass phrase also drops the one stored earlier.
    QFile::remove(environmentFilePath());
  } else if (!writeEnvironmentFile(environmentFile, sslPrivateKeyPassword, &error)) {
    return fail(errorText, failure + error);
  }
  // The current directory is recorded so that relative paths in the arguments mean the same to the
  // service as they do now.
  const QString text = unitText(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                                CommandLineArgs::serviceArguments(QCoreApplication::arguments()),
                                QDir::currentPath(), environmentFile);
  if (!writeUnitFile(unitPath, text, &error)) {
    return fail(errorText, failure + error);
  }
  // systemd works from its loaded copy of the units, so it has to reread them before the new one
  // is enabled.
  if (const SystemctlResult reload = systemctl({QStringLiteral("daemon-reload")}); !reload.ok()) {
    return fail(errorText, kOpenManagerFailure + reload.errorText);
  }
  if (const SystemctlResult enable = systemctl({QStringLiteral("enable"), kUnitName});
      !enable.ok()) {
    return fail(errorText, failure + enable.errorText);
  }
  return true;
}

bool SystemdService::uninstall(QString *errorText) {
  const QString unitPath = unitFilePath();
  if (!QFileInfo::exists(unitPath)) {
    QFile::remove(environmentFilePath());
    return true;
  }
  // Stopping and disabling come while the unit file still exists, since systemctl needs it for
  // both. A failure in either leaves the files in place, and uninstall can be repeated.
  if (const SystemctlResult stop = systemctl({QStringLiteral("stop"), kUnitName}); !stop.ok()) {
    return fail(errorText, kStopFailure + stop.errorText);
  }
  if (const SystemctlResult disable = systemctl({QStringLiteral("disable"), kUnitName});
      !disable.ok()) {
    return fail(errorText, kDeleteFailure + disable.errorText);
  }
  QFile unitFile(unitPath);
  if (!unitFile.remove()) {
    return fail(errorText, kDeleteFailure + unitFile.errorString());
  }
  // Removed after the unit, so that an installed unit does not name a missing file.
  QFile::remove(environmentFilePath());
  if (const SystemctlResult reload = systemctl({QStringLiteral("daemon-reload")}); !reload.ok()) {
    return fail(errorText, kOpenManagerFailure + reload.errorText);
  }
  return true;
}

bool SystemdService::start(QString *errorText) {
  if (!QFileInfo::exists(unitFilePath())) {
    return fail(errorText,
                kOpenForStartupFailure + QStringLiteral("No unit file ") + unitFilePath());
  }
  // With --quiet the answer is the exit code alone: 0 means active.
  const QStringList isActive = {QStringLiteral("is-active"), QStringLiteral("--quiet"), kUnitName};
  if (systemctl(isActive).ok()) {
    return true;
  }
  // The wait below is ours, so that a slow start-up ends in our time-out message.
  if (const SystemctlResult start =
          systemctl({QStringLiteral("start"), QStringLiteral("--no-block"), kUnitName});
      !start.ok()) {
    return fail(errorText, kStartFailure + start.errorText);
  }
  QElapsedTimer elapsed;
  elapsed.start();
  for (;;) {
    // With a pause of 250 ms and a limit of 30000 ms there are at most 120 polls, fewer in
    // practice because each systemctl call takes time too.
    if (elapsed.elapsed() >= kStateChangeTimeoutMillis) {
      return fail(errorText, QStringLiteral("Timed out waiting for systemd service state change."));
    }
    const SystemctlResult state = systemctl(isActive);
    if (state.ok()) {
      return true;
    }
    // is-active answers inactive or activating with an exit code; a call that fails to run
    // ends the wait.
    if (!state.ran) {
      return fail(errorText, kQueryFailure + state.errorText);
    }
    QThread::msleep(kPollIntervalMillis);
  }
}

QString SystemdService::unitText(const QString &programPath, const QStringList &arguments,
                                 const QString &workingDirectory, const QString &environmentFile) {
  QStringList words = {quoteExecWord(programPath, true),
                       quoteExecWord(kRunAsServiceArgument, false)};
  for (const QString &argument : arguments) {
    words.append(quoteExecWord(argument, false));
  }
  QString text = QStringLiteral(
      "[Unit]\n"
      "Description=Morvek Server\n"
      "\n"
      "[Service]\n"
      "Type=notify\n");
  // These path settings take the rest of the line as it is, so spaces need no quotes and just the
  // specifiers are escaped.
  text += QStringLiteral("WorkingDirectory=") + escapeSpecifiers(workingDirectory) + u'\n';
  if (!environmentFile.isEmpty()) {
    text += QStringLiteral("EnvironmentFile=") + escapeSpecifiers(environmentFile) + u'\n';
  }
  text += QStringLiteral("ExecStart=") + words.join(u' ') + u'\n';
  text += QStringLiteral(
      "\n"
      "[Install]\n"
      "WantedBy=multi-user.target\n");
  return text;
}

QString SystemdService::quoteExecWord(const QString &word, bool isProgramPath) {
  // A lone semicolon would separate two commands.
  if (word == QLatin1String(";")) {
    return QStringLiteral("\\;");
  }
  // Without quotes an empty argument would vanish from the command line.
  bool needsQuotes = word.isEmpty();
  QString escaped;
  // Escapes character by character, so added characters are not escaped again. The argument "a
  // b$%" needs quotes for its space and becomes "a b$$%%" within them; as a program path its "$"
  // would stay single.
  for (const QChar c : word) {
    if (c.isSpace() || c == u'"' || c == u'\\' || c == u'\'') {
      needsQuotes = true;
    }
    if (c == u'%') {
      escaped += QStringLiteral("%%");
    } else if (c == u'$' && !isProgramPath) {
      escaped += QStringLiteral("$$");
    } else if (c == u'"' || c == u'\\') {
      escaped += u'\\';
      escaped += c;
    } else if (c == u'\n') {
      // A raw line break would end the setting. The escape is understood inside quotes, which
      // isSpace() has already asked for.
      escaped += QStringLiteral("\\n");
    } else {
      escaped += c;
    }
  }
  return needsQuotes ? u'"' + escaped + u'"' : escaped;
}

QString SystemdService::environmentLine(const QString &name, const QString &value) {
  QString escaped;
  for (const QChar c : value) {
    // These four keep a special meaning inside double quotes. The value a$b for the name P gives
    // P="a\$b".
    if (c == u'"' || c == u'\\' || c == u'$' || c == u'`') {
      escaped += u'\\';
    }
    escaped += c;
  }
  return name + QStringLiteral("=\"") + escaped + QStringLiteral("\"\n");
}

QString SystemdService::unitDirectory() {
  return qEnvironmentVariableIsEmpty("MORVEK_SYSTEMD_UNIT_DIR")
             ? QStringLiteral("/etc/systemd/system")
             : qEnvironmentVariable("MORVEK_SYSTEMD_UNIT_DIR");
}

QString SystemdService::unitFilePath() { return unitDirectory() + u'/' + kUnitName; }

QString SystemdService::environmentFilePath() {
  return unitDirectory() + u'/' + kServiceName + QStringLiteral(".env");
}
