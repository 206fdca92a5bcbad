/*
 * Turns the command line into checked settings for the server, and derives from the same arguments
 * the command line of an installed service. The constructor parses with Qt, copies the values into
 * locals, refuses bad combinations one by one and only then fills the remaining members. A refusal
 * logs its message and ends the process, so an object that exists has passed the checks. Options
 * of the cloud mode are known to the parser only when its switch is present. The option names at
 * the top are shared by the parser, the help, the messages and serviceArguments().
 */
#include "CommandLineArgs.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <cstdio>
#include <utility>

#include "AccountCommandTexts.h"
#include "FatalExit.h"
#include "UserNameInputValidator.h"

namespace {

// Kept with its dashes, unlike the names below, because it is searched for in the raw arguments.
// Where Qt wants a bare name, mid(2) cuts them off.
const QString kCloudSwitch = QStringLiteral("--cloud");
// The names must stay above the lists that copy them, since statics of one file are initialised
// from top to bottom. An option that takes a value also belongs in kValueOptions; otherwise
// serviceArguments() would judge its value as an argument of its own.
const QString kListen = QStringLiteral("listen");
const QString kStorageDir = QStringLiteral("storage-dir");
const QString kSslCertificate = QStringLiteral("ssl-certificate");
const QString kSslPrivateKey = QStringLiteral("ssl-private-key");
const QString kSslPrivateKeyPassword = QStringLiteral("ssl-private-key-password");
const QString kCreateAdmin = QStringLiteral("create-admin");
const QString kChangePassword = QStringLiteral("change-password");
const QString kRunAsService = QStringLiteral("run-as-service");
const QString kInstallService = QStringLiteral("install-service");
const QString kUninstallService = QStringLiteral("uninstall-service");
const QString kStartService = QStringLiteral("start-service");
const QString kUserName = QStringLiteral("username");
const QString kPassword = QStringLiteral("password");
const QString kControlServer = QStringLiteral("control-server");
const QString kControlServerCertificate = QStringLiteral("control-server-certificate");
const QString kIdleTimeoutInSec = QStringLiteral("idle-timeout-in-sec");
const QString kWebApiSessionTimeout = QStringLiteral("web-api-session-timeout");
const QString kMobileSessionTimeout = QStringLiteral("mobile-session-timeout");
const QString kTestDataFillerConfig = QStringLiteral("test-data-filler-config");
const QString kWebRootDir = QStringLiteral("web-root-dir");
const QString kLogDir = QStringLiteral("log-dir");
const QString kHttpSessionLimit = QStringLiteral("http-session-limit");
// The help text of the option spells this number out, so the two have to change together.
constexpr qint32 kDefaultHttpSessionLimit = 100000;
const QString kHostPortValueName = QStringLiteral("HOST:PORT");
const QString kDefaultStorageDir = QStringLiteral("./storage");
// Read when the pass phrase option is absent, so that it need not stand on a command line.
const char kSslPrivateKeyPasswordVariable[] = "MORVEK_SSL_PRIVATE_KEY_PASSWORD";
// The same for the account commands' password, which every local user could read in the
// process list.
constexpr const char *kPasswordVariable = account_command_texts::kPasswordVariableName;

// The options that take a value: the next argument, unless written with an equals sign.
const QStringList kValueOptions = {kListen,
                                   kStorageDir,
                                   kSslCertificate,
                                   kSslPrivateKey,
                                   kSslPrivateKeyPassword,
                                   kUserName,
                                   kPassword,
                                   kControlServer,
                                   kControlServerCertificate,
                                   kIdleTimeoutInSec,
                                   kWebApiSessionTimeout,
                                   kMobileSessionTimeout,
                                   kTestDataFillerConfig,
                                   kWebRootDir,
                                   kLogDir,
                                   kHttpSessionLimit};
// What the service's command line leaves out: the service switches, the one-off account
// commands, and the secrets (the pass phrase goes to the service's environment file).
const QStringList kOptionsNotForTheService = {
    kInstallService, kUninstallService, kStartService, kRunAsService, kCreateAdmin,
    kChangePassword, kUserName, kPassword, kSslPrivateKeyPassword};

// Overload for QString names; it gives '--listen' for "listen".
QString ref(const QString &name) { return CommandLineArgs::optionReference(name); }

// Builds the examples at the head of the help. They use the program path as it was called, so that
// a line can be copied and run.
QString applicationDescription(const QString &programPath) {
  struct Example {
    QString title;
    // Set before the program, so that no secret stands on its command line.
    QString environment;
    // Name without dashes and value; an empty value stands for a switch.
    QList<std::pair<QString, QString>> options;
  };
  const QString listenValue = QStringLiteral("127.0.0.1:7777");
  const QString password = QStringLiteral("lindor");
  // Written as NAME=value in front of the program, which is how a shell sets a variable for one
  // command.
  const QString passwordSetting = account_command_texts::passwordVariable() + u'=' + password;
  const QList<Example> examples = {
      {QStringLiteral("in minimal configuration"), QString(), {{kListen, listenValue}}},
      {QStringLiteral("set server storage directory"),
       QString(),
       {{kListen, listenValue}, {kStorageDir, kDefaultStorageDir}}},
      {QStringLiteral("use regular (not self signed) SSL certificate"),
       QLatin1String(kSslPrivateKeyPasswordVariable) + u'=' + password,
       {{kListen, listenValue},
        {kSslCertificate, QStringLiteral("./cert.pem")},
        {kSslPrivateKey, QStringLiteral("./key.pem")}}},
      {QStringLiteral("create a new user with administrator rights"),
       passwordSetting,
       {{kListen, listenValue}, {kCreateAdmin, QString()}, {kUserName, QStringLiteral("admin")}}},
      {QStringLiteral("change the password of an existing user"),
       passwordSetting,
       {{kListen, listenValue},
        {kChangePassword, QString()},
        {kUserName, QStringLiteral("admin")}}},
      {QStringLiteral("install the server as a systemd service, as root"),
       QString(),
       {{kListen, listenValue},
        {kStorageDir, QStringLiteral("/var/lib/morvek")},
        {kInstallService, QString()}}},
  };
  QString text =
      QStringLiteral("\r\nThe Morvek Server is the server-side part of Morvek Corporate Messenger");
  for (const Example &example : examples) {
    text += QStringLiteral("\r\n\r\nExample (") + example.title + QStringLiteral("):\r\n  ");
    if (!example.environment.isEmpty()) {
      text += example.environment + u' ';
    }
    text += programPath;
    for (const auto &[name, value] : example.options) {
      // A switch has an empty value and so leaves a blank at the end, as in "--create-admin ".
      // Adding one only when it is missing avoids a double blank before "--username".
      if (!text.endsWith(u' ')) {
        text += u' ';
      }
      text += QStringLiteral("--") + name + u' ' + value;
    }
  }
  return text;
}

// Without a value name Qt takes the option as a switch and does not consume the next argument.
QCommandLineOption switchOption(const QString &name, const QString &description) {
  return QCommandLineOption(name, description);
}

// The options of the hosted (cloud) mode, accepted only after its switch.
QList<QCommandLineOption> cloudModeOptions() {
  return {
      QCommandLineOption(kControlServer,
                         QStringLiteral("Causes the Morvek Server to connect to Control Server on "
                                        "HOST:PORT when run in daemon mode."),
                         kHostPortValueName),
      QCommandLineOption(
          kControlServerCertificate,
          QStringLiteral("Pathname to the Control Server's own certificate file (PEM encoding). A "
                         "Control Server presenting exactly this certificate is trusted, also when "
                         "it is self-signed."),
          QStringLiteral("CERT_FILE")),
      QCommandLineOption(
          kIdleTimeoutInSec,
          QStringLiteral("Causes the Morvek Server to quit if not connections for specified seconds."),
          QStringLiteral("IDLE_TIMEOUT")),
  };
}

// Every option in the order of the help text; those of the cloud mode only in that mode.
QList<QCommandLineOption> optionList(bool cloudMode) {
  // The list serves the parser as well as optionNames(), so an option added here is both accepted
  // and reported.
  const QString accountOptions = ref(kCreateAdmin) + QStringLiteral(" or ") + ref(kChangePassword);
  QCommandLineOption storageDir(
      kStorageDir,
      QStringLiteral("The directory where Morvek Server will keep database and attachments."),
      QStringLiteral("STORAGE_DIR"));
  // With this default the value is empty only if the user passes an empty one explicitly.
  storageDir.setDefaultValue(kDefaultStorageDir);
  QList<QCommandLineOption> options = {
      QCommandLineOption(
          kListen,
          QStringLiteral(
              "Causes the Morvek Server to listen on the interface specified by HOST:PORT."),
          kHostPortValueName),
      storageDir,
      QCommandLineOption(kSslCertificate,
                         QStringLiteral("Pathname to SSL certificate file (PEM encoding)."),
                         QStringLiteral("SSL_CERT_FILE")),
      QCommandLineOption(
          kSslPrivateKey,
          QStringLiteral("Pathname to SSL private key file (RSA algorithm, PEM encoding). "),
          QStringLiteral("SSL_PKEY_FILE")),
      QCommandLineOption(
          kSslPrivateKeyPassword,
          QStringLiteral(
              "When using password-protected SSL private key sets the password. See the ") +
              ref(kSslPrivateKey) + QStringLiteral(" option. Without this option the ") +
              QLatin1String(kSslPrivateKeyPasswordVariable) +
              QStringLiteral(" environment variable gives it, which keeps it out of the process "
                             "list."),
          QStringLiteral("PASSWORD")),
      switchOption(kCreateAdmin, QStringLiteral("Create a new user with administrator rights.")),
      switchOption(kChangePassword, QStringLiteral("Change the password of an existing user.")),
      switchOption(kRunAsService,
                   QStringLiteral("Runs Morvek Server under systemd, as the unit that ") +
                       ref(kInstallService) + QStringLiteral(" writes does.")),
      switchOption(kInstallService,
                   QStringLiteral("Installs or updates Morvek Server as the systemd service "
                                  "MorvekServer.service in /etc/systemd/system, enabled and not "
                                  "started, with the other options given (as root).")),
      switchOption(kUninstallService,
                   QStringLiteral("Stops and removes the Morvek Server systemd service if it "
                                  "exists.")),
      switchOption(kStartService,
                   QStringLiteral("Starts the Morvek Server systemd service if it is installed.")),
      QCommandLineOption(kUserName,
                         QStringLiteral("Specifies username for ") + accountOptions +
                             QStringLiteral(" option. ") + UserNameInputValidator().description(),
                         QStringLiteral("USER_NAME")),
      QCommandLineOption(kPassword,
                         QStringLiteral("Specifies password for ") + accountOptions +
                             QStringLiteral(" option ") + account_command_texts::passwordRule() +
                             QStringLiteral(" Without this option the ") +
                             account_command_texts::passwordVariable() +
                             QStringLiteral(" environment variable gives it, which keeps it out "
                                            "of the process list."),
                         QStringLiteral("USER_PASSWORD")),
  };
  if (cloudMode) {
    // Listed under their own heading (cloudModeHelp).
    for (QCommandLineOption option : cloudModeOptions()) {
      // Hides the loop's copy only. cloudModeHelp() calls cloudModeOptions() afresh and gets
      // options that are still visible.
      option.setFlags(QCommandLineOption::HiddenFromHelp);
      options.append(option);
    }
  }
  options += {
      QCommandLineOption(
          kWebApiSessionTimeout,
          QStringLiteral("Specifies the time, in seconds, between web-api client requests before "
                         "the server will invalidate the user session. Default value is 1800."),
          QStringLiteral("T")),
      QCommandLineOption(
          kMobileSessionTimeout,
          QStringLiteral("Specifies the time, in seconds, between mobile client logins before the "
                         "server will invalidate the user session. Default value is 604800."),
          QStringLiteral("T")),
      QCommandLineOption(kTestDataFillerConfig,
                         QStringLiteral("Specifies the path to the configuration file for filling "
                                        "the database with test data."),
                         QStringLiteral("TEST_DATA_DIR")),
      QCommandLineOption(
          kWebRootDir,
          QStringLiteral("Specifies the path to the directory containing static web resources."),
          QStringLiteral("WEB_ROOT_DIR")),
      QCommandLineOption(
          kHttpSessionLimit,
          QStringLiteral("Specifies how many browser sessions of the web server are kept at most; "
                         "beyond it the least recently used one is dropped. Default value is "
                         "100000."),
          QStringLiteral("N")),
      QCommandLineOption(kLogDir,
                         QStringLiteral("The directory where Morvek Server will keep logs. "
                                        "Specifying this option enables log write to a file."),
                         QStringLiteral("LOGS_DIR")),
  };
  return options;
}

// The cloud mode's switch and options under a heading of their own, in the parser's layout.
QString cloudModeHelp() {
  // A second parser that is never given arguments: it only lays out these options in the same
  // columns as the main help.
  QCommandLineParser parser;
  parser.addOption(switchOption(
      kCloudSwitch.mid(2),
      QStringLiteral("Runs the server in the hosted mode, in which it keeps a TLS connection to "
                     "its control server. The options below are accepted only with it.")));
  parser.addOptions(cloudModeOptions());
  const QString text = parser.helpText();
  // helpText() starts with a usage part that would be a repetition here, so the text up to and
  // including this heading is cut away. The cut relies on Qt writing the heading exactly like
  // this.
  const QString optionsHeading = QStringLiteral("Options:\n");
  return QStringLiteral("\nHosted (cloud) mode:\n") +
         text.mid(text.indexOf(optionsHeading) + optionsHeading.size());
}

// Prints both parts of the help itself, because Qt's own showHelp() would end the process before
// the cloud part could follow. The exit code is 1 when no arguments were given and 0 when help was
// asked for.
[[noreturn]] void showHelp(const QCommandLineParser &parser, int exitCode) {
  const QByteArray text = (parser.helpText() + cloudModeHelp()).toLocal8Bit();
  std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
  fatalExit(exitCode);
}

// Does not return, so the code after a check may rely on the check having passed. noquote() keeps
// Qt from putting the message in quotes and escaping those inside it.
[[noreturn]] void refuse(const QString &message) {
  qCritical().noquote() << message;
  fatalExit(1);
}

// An empty text is valid: it keeps the default.
void refuseUnlessInteger(const QString &name, const QString &text) {
  bool isInteger = false;
  text.toInt(&isInteger, 10);
  if (!text.isEmpty() && !isInteger) {
    refuse(QStringLiteral("The ") + ref(name) + QStringLiteral(" option is invalid."));
  }
}

// An empty text keeps the default; the text has been validated.
qint32 integerOr(const QString &text, qint32 defaultValue) {
  return text.isEmpty() ? defaultValue : text.toInt(nullptr, 10);
}

}  // namespace

CommandLineArgs::CommandLineArgs(const QCoreApplication &application)
    : CommandLineArgs(application.arguments()) {}

// Works on a plain list, so it can be used without an application object. `arguments` stays
// untouched for the program path, while the switch is taken out of the copy.
CommandLineArgs::CommandLineArgs(const QStringList &arguments) {
  QStringList args = arguments;
  // Removed only from this copy: the service command line keeps the switch.
  m_cloudMode = args.removeAll(kCloudSwitch) > 0;

  QCommandLineParser parser;
  // Makes "-listen" mean "--listen"; by default Qt would read it as a row of one-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  // Without the cloud switch its options are not registered, so using one of them is an
  // unknown-option error from the parser.
  parser.addOptions(optionList(m_cloudMode));
  parser.setApplicationDescription(applicationDescription(arguments.value(0)));
  // Only the program path is left. As the cloud switch is already gone, giving nothing but that
  // switch leads here as well.
  if (args.size() < 2) {
    showHelp(parser, 1);
  }
  // The help carries the cloud mode's heading; errors, the version and --help-all are the
  // parser's own.
  if (parser.parse(args) && parser.isSet(QStringLiteral("help"))) {
    // Reached only if the whole line parses. With an unknown option next to "--help", process()
    // below reports the error instead.
    showHelp(parser, 0);
  }
  // Parses a second time. Unlike parse(), it ends the process on an error or for the version, so
  // from here on the options are known to be well formed.
  parser.process(args);

  const bool installService = parser.isSet(kInstallService);
  const bool uninstallService = parser.isSet(kUninstallService);
  const bool startService = parser.isSet(kStartService);
  // Counting the three switches lets one comparison find any pair of them.
  const int serviceSwitchCount = int(installService) + int(uninstallService) + int(startService);
  const bool createAdmin = parser.isSet(kCreateAdmin);
  const bool changePassword = parser.isSet(kChangePassword);
  // True for an installation too: the unit will start the server with these options, so they must
  // be valid now. Removing or starting a service needs no address or storage directory.
  const bool isServerRun = !uninstallService && !startService;
  const QString listenText = parser.value(kListen);
  const QString userName = parser.value(kUserName);
  // The option wins as soon as it is present, even with an empty value. An empty '--password' is
  // therefore not replaced by the variable and is refused below as missing.
  const QString password = parser.isSet(kPassword) ? parser.value(kPassword)
                                                   : qEnvironmentVariable(kPasswordVariable);
  // Set but empty, and not overridden by the option: named in the refusal as such.
  const bool isPasswordVariableEmpty = !parser.isSet(kPassword) &&
                                       qEnvironmentVariableIsSet(kPasswordVariable) &&
                                       qEnvironmentVariableIsEmpty(kPasswordVariable);
  const QString sslCertificate = parser.value(kSslCertificate);
  const QString webApiSessionTimeout = parser.value(kWebApiSessionTimeout);
  const QString mobileSessionTimeout = parser.value(kMobileSessionTimeout);
  const QString httpSessionLimit = parser.value(kHttpSessionLimit);

  // The checks run in this order and the first that fails ends the process, so a user sees one
  // message at a time. Checks on combinations of service switches come first, before single values
  // are looked at.
  if (serviceSwitchCount > 1) {
    refuse(QStringLiteral("Only one of service management options can be used at a time."));
  }
  if (serviceSwitchCount == 1 && parser.isSet(kRunAsService)) {
    refuse(QStringLiteral(
        "The 'run-as-service' option cannot be combined with service management options."));
  }
  if (serviceSwitchCount == 1 && (createAdmin || changePassword)) {
    refuse(QStringLiteral(
        "Service management options cannot be combined with user management options."));
  }
  if (isServerRun && listenText.isEmpty()) {
    refuse(QStringLiteral("The ") + ref(kListen) + QStringLiteral(" option is required."));
  }
  // A separate check from the one above, so that a missing address and a malformed one get
  // different messages.
  if (isServerRun && HostPort::fromString(listenText).isNull()) {
    refuse(QStringLiteral("Invalid ") + ref(kListen) + QStringLiteral(" option. ") +
           kHostPortValueName + QStringLiteral(" format is expected."));
  }
  // Because of the default this happens only for an explicit empty value, such as
  // "--storage-dir=".
  if (isServerRun && parser.value(kStorageDir).isEmpty()) {
    refuse(QStringLiteral("The ") + ref(kStorageDir) + QStringLiteral(" option is required."));
  }
  // The requirement goes one way: a certificate needs a key, whereas a key alone is accepted and,
  // as the certificate decides below, has no effect.
  if (!sslCertificate.isEmpty() && parser.value(kSslPrivateKey).isEmpty()) {
    refuse(QStringLiteral("The ") + ref(kSslPrivateKey) +
           QStringLiteral(" option is required to enable SSL encryption."));
  }
  if (createAdmin && changePassword) {
    refuse(QStringLiteral("The options ") + ref(kCreateAdmin) + QStringLiteral(" and ") +
           ref(kChangePassword) + QStringLiteral(" can't be used simultaneously."));
  }
  if (createAdmin && userName.isEmpty()) {
    refuse(QStringLiteral("The ") + ref(kUserName) +
           QStringLiteral(" option is required to create new user with admin rights."));
  }
  if (createAdmin && password.isEmpty()) {
    // Tells a variable that is set but empty from one that is not set at all, since the user has
    // to do something different in each case.
    refuse(isPasswordVariableEmpty ? account_command_texts::emptyPasswordVariable(true)
                                   : account_command_texts::missingPassword(true));
  }
  if (changePassword && userName.isEmpty()) {
    refuse(QStringLiteral("The ") + ref(kUserName) +
           QStringLiteral(" option is required to change user password."));
  }
  if (changePassword && password.isEmpty()) {
    refuse(isPasswordVariableEmpty ? account_command_texts::emptyPasswordVariable(false)
                                   : account_command_texts::missingPassword(false));
  }
  // Service removal and start skip the cloud options even if the switch is given, so they do not
  // demand a control server.
  const bool readsCloudOptions = isServerRun && m_cloudMode;
  const QString controlServerText = readsCloudOptions ? parser.value(kControlServer) : QString();
  const QString idleTimeoutText = readsCloudOptions ? parser.value(kIdleTimeoutInSec) : QString();
  if (readsCloudOptions && controlServerText.isEmpty()) {
    refuse(QStringLiteral("The ") + ref(kControlServer) + QStringLiteral(" option is required."));
  }
  if (readsCloudOptions && HostPort::fromString(controlServerText).isNull()) {
    refuse(QStringLiteral("Invalid ") + ref(kControlServer) + QStringLiteral(" option. ") +
           kHostPortValueName + QStringLiteral(" format is expected."));
  }
  // The idle timeout may be left out, unlike the control server; only a text that is no number is
  // refused.
  if (readsCloudOptions) {
    refuseUnlessInteger(kIdleTimeoutInSec, idleTimeoutText);
  }
  refuseUnlessInteger(kWebApiSessionTimeout, webApiSessionTimeout);
  refuseUnlessInteger(kMobileSessionTimeout, mobileSessionTimeout);
  refuseUnlessInteger(kHttpSessionLimit, httpSessionLimit);
  // "0" and "-5" are integers and get past the check above, so the lower bound is tested here. An
  // absent option stands for the default and passes.
  if (integerOr(httpSessionLimit, kDefaultHttpSessionLimit) < 1) {
    refuse(QStringLiteral("The ") + ref(kHttpSessionLimit) + QStringLiteral(" option is invalid."));
  }

  // No refusal follows from here on, so the members take checked values only. The cloud flag is
  // the one member set earlier, because the option list depends on it.
  m_installService = installService;
  m_uninstallService = uninstallService;
  m_startService = startService;
  // For removal and start both members keep their initial values.
  if (isServerRun) {
    m_listen = HostPort::fromString(listenText);
    m_storageDir = parser.value(kStorageDir);
  }
  if (!sslCertificate.isEmpty()) {
    // As with the account password, a pass phrase option that is present wins over the variable,
    // even if empty.
    m_sslArgs = SslArgs(sslCertificate, parser.value(kSslPrivateKey),
                        parser.isSet(kSslPrivateKeyPassword)
                            ? parser.value(kSslPrivateKeyPassword)
                            : qEnvironmentVariable(kSslPrivateKeyPasswordVariable));
  }
  m_createAdmin = createAdmin;
  m_changePassword = changePassword;
  m_userName = userName;
  m_password = password;
  // Outside the cloud mode these three members stay as they were initialised, whatever else was
  // given.
  if (readsCloudOptions) {
    m_controlServer = HostPort::fromString(controlServerText);
    m_controlServerCertificate = parser.value(kControlServerCertificate);
    // An idle timeout that was not given becomes 0.
    m_idleTimeoutInSec = integerOr(idleTimeoutText, 0);
  }
  // Both defaults are also written out in the help texts in optionList() and have to agree with
  // them.
  m_webApiSessionTimeoutInSec = integerOr(webApiSessionTimeout, 1800);
  m_mobileSessionTimeoutInSec = integerOr(mobileSessionTimeout, 604800);
  m_testDataFillerConfig = parser.value(kTestDataFillerConfig);
  m_webRootDir = parser.value(kWebRootDir);
  m_logDir = parser.value(kLogDir);
  m_httpSessionLimit = integerOr(httpSessionLimit, kDefaultHttpSessionLimit);
}

QString CommandLineArgs::sslPrivateKeyPasswordVariable() {
  return QLatin1String(kSslPrivateKeyPasswordVariable);
}

QStringList CommandLineArgs::serviceArguments(const QStringList &arguments) {
  QStringList kept;
  bool isOptionsEnd = false;
  // Starts at 1 to leave out the program path.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments.at(i);
    // Plain words and a lone dash are not options and are kept; after "--" this holds for
    // everything.
    if (isOptionsEnd || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
      kept.append(argument);
      continue;
    }
    if (argument == QLatin1String("--")) {
      isOptionsEnd = true;
      kept.append(argument);
      continue;
    }
    // One dash reads like two (ParseAsLongOptions).
    const QString word = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // In "--password=x" the name ends at the equals sign and the value is part of the same
    // argument, so both are dropped or kept together.
    const qsizetype equals = word.indexOf(u'=');
    const QString name = equals < 0 ? word : word.left(equals);
    // The next argument belongs to the option even if it starts with a dash, as in Qt's parser. An
    // option at the very end has no value to take.
    const bool takesNext = equals < 0 && kValueOptions.contains(name) && i + 1 < arguments.size();
    const bool isKept = !kOptionsNotForTheService.contains(name);
    if (isKept) {
      kept.append(argument);
    }
    if (takesNext) {
      // Steps over the value in either case. If a dropped option did not skip its value, the word
      // after '--password' would come up next as a plain word and be kept, and the password would
      // end up in the service's command line.
      ++i;
      if (isKept) {
        kept.append(arguments.at(i));
      }
    }
  }
  return kept;
}

// The one place that decides how an option is written in messages: "listen" gives '--listen',
// quotes included.
QString CommandLineArgs::optionReference(const QString &name) {
  return QStringLiteral("'--") + name + u'\'';
}

// Lists the names without dashes, with the cloud options included whether or not the mode is on.
// Help, version and the cloud switch are added by hand, because they are not part of optionList().
QStringList CommandLineArgs::optionNames() {
  QStringList names = {QStringLiteral("help"), QStringLiteral("version"), kCloudSwitch.mid(2)};
  for (const QCommandLineOption &option : optionList(true)) {
    names += option.names();
  }
  return names;
}
