#pragma once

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

// Each argument followed by one space, in single quotes when it holds white space. The values
// of options whose name holds "password" are shown as "***", so the line can be logged.
QString displayLine(const QStringList &arguments);

// IPv4 dotted or IPv6 colon form, as the launch form accepts it.
bool isIpAddress(const QString &text);

// Checks the trimmed texts of the launch form and logs the first problem at critical severity.
bool validateForm(const QString &host, const QString &port, const QString &storageDir);

}  // namespace ServerArguments
