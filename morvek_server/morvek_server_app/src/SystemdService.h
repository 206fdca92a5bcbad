#pragma once

#include <QString>
#include <QStringList>

// Installs, starts and removes the server as the systemd service "MorvekServer", and runs the
// server under systemd. The unit goes to /etc/systemd/system unless MORVEK_SYSTEMD_UNIT_DIR
// names another directory, and systemctl is the one on the PATH unless MORVEK_SYSTEMCTL names
// another program (both for tests). Every operation reports success; a failure gives an error
// text: the operation's message followed by the file error or systemctl's exit code.
class SystemdService {
 public:
  static constexpr int kPollIntervalMillis = 250;
  static constexpr int kStateChangeTimeoutMillis = 30000;

  // Whether an argument after the program path is "--run-as-service".
  static bool isRunAsService(int argc, char **argv);
  // Builds the application object and runs its event loop, telling systemd through
  // NOTIFY_SOCKET when the server is ready and when it begins to stop; returns the exit code.
  // Without NOTIFY_SOCKET (not started by systemd) it logs why and returns 1.
  static int run(int &argc, char **argv);

  // Writes (or rewrites) the unit for the running program with the application's arguments
  // (CommandLineArgs::serviceArguments), reloads systemd and enables the unit; does not start
  // it. A non-empty pass phrase goes to the root-only environment file that the unit names,
  // never to the unit itself. A running QCoreApplication is needed.
  static bool install(const QString &sslPrivateKeyPassword, QString *errorText = nullptr);
  // Stops, disables and removes the unit; nothing to remove is a success.
  static bool uninstall(QString *errorText = nullptr);
  // Starts the unit and waits until systemd reports it active.
  static bool start(QString *errorText = nullptr);

  // The unit's text: Type=notify, started in `workingDirectory` with "--run-as-service" and
  // `arguments`, wanted by multi-user.target; an empty `environmentFile` is left out.
  static QString unitText(const QString &programPath, const QStringList &arguments,
                          const QString &workingDirectory, const QString &environmentFile);
  // One word of ExecStart in systemd's quoting. "%" becomes "%%" in every word; "$" becomes
  // "$$" in the arguments but not in the program path, where systemd substitutes no variables.
  static QString quoteExecWord(const QString &word, bool isProgramPath);
  // A line of an environment file that sets `name` to exactly `value`.
  static QString environmentLine(const QString &name, const QString &value);

  static QString unitDirectory();
  static QString unitFilePath();
  // Holds the secrets the service reads from its environment; root only.
  static QString environmentFilePath();
};
