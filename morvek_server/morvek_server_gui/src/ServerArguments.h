#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class ServerLaunchConfig;

// The server's command line as the control program builds, shows and checks it.
namespace ServerArguments {

// "--listen" host:port, "--storage-dir" directory, then the split other options.
QStringList fromConfig(const ServerLaunchConfig &config);

// Splits a text into arguments the way a shell would: blanks separate, single and double
// quotes group, a backslash takes the next character as it is.
QStringList splitOptions(const QString &text);

// A start of the server: its command line, and the environment variables it reads in place of
// options that carry secrets.
struct Launch {
  QStringList arguments;
  // Name and value, in the order found.
  QList<QPair<QString, QString>> environment;
};

// Takes '--password' and '--ssl-private-key-password' (with one or two dashes, the value next or
// after "=") out of the arguments into MORVEK_PASSWORD and MORVEK_SSL_PRIVATE_KEY_PASSWORD, which
// the server reads when the option is absent: a command line is readable by every local user.
// The last value of an option wins, as it does on the command line. An option without a value,
// and everything after "--", stays as it is.
Launch withSecretsInTheEnvironment(const QStringList &arguments);

// Each argument followed by one space, in single quotes when it holds white space. The values
// of options whose name holds "password" are shown as "***", so the line can be logged.
QString displayLine(const QStringList &arguments);

// IPv4 dotted or IPv6 colon form, as the launch form accepts it.
bool isIpAddress(const QString &text);

// Checks the trimmed texts of the launch form and logs the first problem at critical severity.
bool validateForm(const QString &host, const QString &port, const QString &storageDir);

}  // namespace ServerArguments
