#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "HostPort.h"
#include "SslArgs.h"

class QCoreApplication;

// The start-up settings of the server program, read from its command line. Constructing it
// prints the help or version text, or a validation error, and ends the process when asked
// to or when the command line is not valid; a constructed record is always valid.
class CommandLineArgs {
 public:
  // The application's name and version must be set; they appear in the help and version texts.
  explicit CommandLineArgs(const QCoreApplication &application);
  // `arguments` begins with the program path, as QCoreApplication::arguments does.
  explicit CommandLineArgs(const QStringList &arguments);

  // The long name of every option the program takes, the cloud mode's switch and options and
  // the parser's help and version options included.
  static QStringList optionNames();
  // How help texts and messages name an option: '--name'.
  static QString optionReference(const QString &name);
  // The environment variable that gives the private key's pass phrase when its option is
  // absent.
  static QString sslPrivateKeyPasswordVariable();
  // The arguments after the program path that a service run repeats: all but the service
  // switches, the account commands with their user name and password, and the private key's
  // pass phrase. `arguments` has passed validation and begins with the program path.
  static QStringList serviceArguments(const QStringList &arguments);

  bool cloudMode() const { return m_cloudMode; }
  bool installService() const { return m_installService; }
  bool uninstallService() const { return m_uninstallService; }
  bool startService() const { return m_startService; }
  // Null when uninstalling or starting the service.
  const HostPort &listen() const { return m_listen; }
  // Empty when uninstalling or starting the service.
  const QString &storageDir() const { return m_storageDir; }
  // Null when no certificate file was named.
  const SslArgs &sslArgs() const { return m_sslArgs; }
  bool createAdmin() const { return m_createAdmin; }
  bool changePassword() const { return m_changePassword; }
  const QString &userName() const { return m_userName; }
  const QString &password() const { return m_password; }
  const HostPort &controlServer() const { return m_controlServer; }
  // Empty unless a control server certificate file was named (cloud mode only).
  const QString &controlServerCertificate() const { return m_controlServerCertificate; }
  qint32 idleTimeoutInSec() const { return m_idleTimeoutInSec; }
  qint32 webApiSessionTimeoutInSec() const { return m_webApiSessionTimeoutInSec; }
  qint32 mobileSessionTimeoutInSec() const { return m_mobileSessionTimeoutInSec; }
  const QString &testDataFillerConfig() const { return m_testDataFillerConfig; }
  const QString &webRootDir() const { return m_webRootDir; }
  const QString &logDir() const { return m_logDir; }
  // At least 1.
  qint32 httpSessionLimit() const { return m_httpSessionLimit; }

 private:
  bool m_cloudMode = false;
  bool m_installService = false;
  bool m_uninstallService = false;
  bool m_startService = false;
  HostPort m_listen;
  QString m_storageDir;
  SslArgs m_sslArgs;
  bool m_createAdmin = false;
  bool m_changePassword = false;
  QString m_userName;
  QString m_password;
  HostPort m_controlServer;
  QString m_controlServerCertificate;
  qint32 m_idleTimeoutInSec = 0;
  qint32 m_webApiSessionTimeoutInSec = 1800;
  qint32 m_mobileSessionTimeoutInSec = 604800;
  QString m_testDataFillerConfig;
  QString m_webRootDir;
  QString m_logDir;
  qint32 m_httpSessionLimit = 100000;
};
