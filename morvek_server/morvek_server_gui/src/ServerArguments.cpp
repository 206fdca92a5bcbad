/*
 * Covers the server's command line from form to log. validateForm() checks the raw texts,
 * fromConfig() builds the argument list, withSecretsInTheEnvironment() moves secret values out of
 * it, and displayLine() renders a list for reading. The functions keep no state between calls, and
 * arguments stay separate list entries throughout, so quoting matters only in splitOptions() and
 * displayLine().
 */
#include "ServerArguments.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>

#include "ServerLaunchConfig.h"

namespace ServerArguments {

namespace {

// The fixed length does not reveal how long the secret is.
const QString kMask = QStringLiteral("***");

// The option's name without its dashes and without a "=value" part; empty for a non-option.
QString optionName(const QString &argument) {
  // Both "-password" and "--password=x" give "password"; a bare "-" or "--" gives an empty name.
  if (!argument.startsWith(u'-')) {
    return QString();
  }
  const qsizetype start = argument.startsWith(QStringLiteral("--")) ? 2 : 1;
  const qsizetype equals = argument.indexOf(u'=');
  return argument.mid(start, equals < 0 ? -1 : equals - start);
}

// The server's environment variable for each option whose value is a secret.
QString secretVariable(const QString &name) {
  if (name == QStringLiteral("password")) {
    return QStringLiteral("MORVEK_PASSWORD");
  }
  if (name == QStringLiteral("ssl-private-key-password")) {
    return QStringLiteral("MORVEK_SSL_PRIVATE_KEY_PASSWORD");
  }
  return QString();
}

// Wider than secretVariable(): it also catches password options that have no environment variable
// and stay on the command line.
bool isSecretOption(const QString &name) {
  return name.contains(QStringLiteral("password"), Qt::CaseInsensitive);
}

bool isIpv4(const QString &text) {
  if (text.size() < 7) {
    return false;
  }
  int groupDigits = 0;
  int groupValue = 0;
  int dots = 0;
  for (const QChar c : text) {
    if (c.isDigit()) {
      if (++groupDigits > 3) {
        return false;
      }
      groupValue = groupValue * 10 + c.digitValue();
      if (groupValue > 255) {
        return false;
      }
    } else if (c == u'.') {
      if (groupDigits == 0 || ++dots > 3) {
        return false;
      }
      groupDigits = 0;
      groupValue = 0;
    } else {
      return false;
    }
  }
  return dots == 3 && groupDigits > 0;
}

bool isHexDigit(QChar c) {
  return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Counts groups of up to four hex digits, a group being counted at the colon that ends it. In
// "fe80::1" the first colon counts one group, the second sets compressed, and the final "1" makes
// two groups, which passes. A dotted IPv4 tail or a "%" zone is refused, as only hex digits and
// colons are allowed.
bool isIpv6(const QString &text) {
  if (text.size() < 2) {
    return false;
  }
  int groups = 0;
  int groupDigits = 0;
  bool compressed = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (isHexDigit(c)) {
      if (++groupDigits > 4) {
        return false;
      }
    } else if (c == u':') {
      if (groupDigits > 0) {
        if (++groups > 7) {
          return false;
        }
        // A second "::" is refused, since it would be unclear how many zero groups each one stands
        // for.
        groupDigits = 0;
      } else if (compressed) {
        return false;
      } else if (i == 0) {
        // A leading colon is valid only as half of "::"; both are consumed here, so ":::" fails at
        // its third colon.
        if (text.at(1) != u':') {
          return false;
        }
        compressed = true;
        ++i;
      } else {
        if (text.at(i - 1) != u':') {
          return false;
        }
        compressed = true;
      }
    } else {
      return false;
    }
  }
  if (groupDigits > 0) {
    ++groups;
  }
  // "::" has to stand for at least one group, so at most seven may be written beside it; without
  // it all eight are needed.
  return compressed ? groups < 8 : groups == 8;
}

}  // namespace

// The storage directory is one list entry, so a path with spaces needs no quotes; only the other
// options are split.
QStringList fromConfig(const ServerLaunchConfig &config) {
  QStringList arguments{QStringLiteral("--listen"),
                        config.m_listenHost + u':' + QString::number(config.m_listenPort),
                        QStringLiteral("--storage-dir"), config.m_storageDir};
  arguments += splitOptions(config.m_otherOptions);
  return arguments;
}

QStringList splitOptions(const QString &text) {
  QStringList arguments;
  QString token;
  bool escaped = false;
  // Null while no quote is open. Inside one kind of quote the other is plain text, so "it's" keeps
  // its apostrophe.
  QChar quote;
  for (const QChar c : text) {
    if (escaped) {
      token += c;
      escaped = false;
    } else if (c == u'\\') {
      escaped = true;
    } else if (quote.isNull() && (c == u'\'' || c == u'"')) {
      quote = c;
    } else if (!quote.isNull() && c == quote) {
      quote = QChar();
    } else if (quote.isNull() && c.isSpace()) {
      if (!token.isEmpty()) {
        arguments += token;
        token.clear();
      }
    } else {
      token += c;
    }
  }
  if (!token.isEmpty()) {
    arguments += token;
  }
  return arguments;
}

// For --password=a --password b --x the result is the single argument --x and MORVEK_PASSWORD set
// to b.
Launch withSecretsInTheEnvironment(const QStringList &arguments) {
  Launch launch;
  // Overwrites an earlier value in place, so each variable appears once and the last value wins.
  const auto setVariable = [&launch](const QString &name, const QString &value) {
    for (auto &variable : launch.environment) {
      if (variable.first == name) {
        variable.second = value;
        return;
      }
    }
    launch.environment.append({name, value});
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString &argument = arguments.at(i);
    if (argument == QStringLiteral("--")) {
      launch.arguments += arguments.mid(i);
      break;
    }
    const QString variable = secretVariable(optionName(argument));
    const qsizetype equals = argument.indexOf(u'=');
    if (variable.isEmpty() || (equals < 0 && i + 1 == arguments.size())) {
      launch.arguments += argument;
    } else if (equals >= 0) {
      // Cuts at the first "=", so "--password=a=b" keeps a=b as its value.
      setVariable(variable, argument.mid(equals + 1));
    } else {
      // Advancing i consumes the value, even one that begins with a dash, so it does not reach the
      // arguments.
      setVariable(variable, arguments.at(++i));
    }
  }
  return launch;
}

// For display only: quotes inside an argument are not escaped, so the line need not split back
// into the same list. "--password=a b" with "--storage-dir" and "/my dir" shows as --password=***
// --storage-dir '/my dir'.
QString displayLine(const QStringList &arguments) {
  QString line;
  bool maskNext = false;
  for (const QString &argument : arguments) {
    QString shown = argument;
    const QString name = optionName(argument);
    // Tested before the option check, so a secret that looks like an option is masked too.
    if (maskNext) {
      shown = kMask;
      maskNext = false;
    } else if (isSecretOption(name)) {
      const qsizetype equals = argument.indexOf(u'=');
      if (equals >= 0) {
        shown = argument.left(equals + 1) + kMask;
      } else {
        // The one switch among them: it takes no value, the next argument is an option.
        maskNext = name != QStringLiteral("change-password");
      }
    }
    const bool hasSpace = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isSpace(); });
    line += hasSpace ? u'\'' + shown + u'\'' : shown;
    line += u' ';
  }
  return line;
}

bool isIpAddress(const QString &text) { return isIpv4(text) || isIpv6(text); }

// Checks host, port and directory in that order and stops at the first failure. Host names other
// than localhost are refused, and a storage directory that does not exist yet passes.
bool validateForm(const QString &host, const QString &port, const QString &storageDir) {
  if (host.isEmpty()) {
    qCritical() << "Listen host is not specified.";
    return false;
  }
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0 && !isIpAddress(host)) {
    qCritical() << "Invalid listen host ip address:" << host;
    return false;
  }
  if (port.isEmpty()) {
    qCritical() << "Listen port is not specified.";
    return false;
  }
  // The digit test rules out signs and blanks. toUInt() then clears ok when the number overflows,
  // and the range test catches values that convert but are no port, such as 0 or 70000.
  bool ok = std::all_of(port.cbegin(), port.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  const uint portNumber = ok ? port.toUInt(&ok) : 0;
  if (!ok || portNumber < 1 || portNumber > 65535) {
    qCritical() << "Invalid port:" << port;
    return false;
  }
  if (storageDir.isEmpty()) {
    qCritical() << "Storage directory is not specified.";
    return false;
  }
  const QFileInfo info(storageDir);
  if (info.exists() && !info.isDir()) {
    qCritical() << "Specified storage directory is not a directory:" << storageDir;
    return false;
  }
  return true;
}

}  // namespace ServerArguments
