/*
 * Keeps one desktop file in the user's autostart directory that starts the running program.
 * entryPath() and entryName() settle which file that is, entryText() composes its content, and
 * registering or unregistering writes or removes it, with failures logged and returned as false.
 * The command line goes through two escapings in a fixed order: first the quoting of the program
 * path as an Exec argument, then the escapes for string values over the whole line.
 */
#include "impl/StartupManagerXdgImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace qtaux_core_top_impl {
namespace {

// The escapes of a desktop entry's string values, applied to the whole value last.
QString escapedValue(const QString &text) {
  QString result;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': result += QLatin1String("\\\\"); break;
      case '\n': result += QLatin1String("\\n"); break;
      case '\t': result += QLatin1String("\\t"); break;
      case '\r': result += QLatin1String("\\r"); break;
      default: result += c;
    }
  }
  return result;
}

// One argument of an Exec line: in double quotes with the four reserved characters escaped, and
// "%" doubled so that it is no field code.
QString quotedExecArgument(const QString &argument) {
  // Works through the argument once, so the backslashes it adds are not escaped again here: a$b 5%
  // becomes "a\$b 5%%", quotes included.
  QString result = QStringLiteral("\"");
  for (const QChar c : argument) {
    switch (c.unicode()) {
      case '"':
      case '`':
      case '$':
      case '\\': result += QLatin1Char('\\') + c; break;
      case '%': result += QLatin1String("%%"); break;
      default: result += c;
    }
  }
  return result + QLatin1Char('"');
}

}  // namespace

bool StartupManagerXdgImpl::registerApplication() {
  // The result is not looked at: a failed removal has been logged already, and the write is tried
  // all the same.
  unregisterApplication();
  const QString path = entryPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place only in commit(), so no half-written
  // entry appears at the path. The first step that fails skips the rest, and the error text tells
  // of that step.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(entryText(QCoreApplication::applicationFilePath(), entryName())) < 0 || !file.commit()) {
    qCritical() << "Cannot write autostart entry:" << path << ";" << file.errorString();
    return false;
  }
  return true;
}

bool StartupManagerXdgImpl::unregisterApplication() {
  const QString path = entryPath();
  QFile file(path);
  if (!file.exists()) {
    return true;
  }
  if (!file.remove()) {
    qCritical() << "Cannot remove autostart entry:" << path << ";" << file.errorString();
    return false;
  }
  return true;
}

QString StartupManagerXdgImpl::autostartArgument() { return QStringLiteral("--autostart"); }

QString StartupManagerXdgImpl::entryName() {
  // Fixed for the life of the process, so registering and unregistering agree on the file; an
  // application name set after the first call changes nothing.
  static const QString name = [] {
    const QString applicationName = QCoreApplication::applicationName();
    if (!applicationName.isEmpty()) {
      return applicationName;
    }
    QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
      fileName.chop(4);
    }
    return fileName;
  }();
  return name;
}

QString StartupManagerXdgImpl::entryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") +
         entryName() + QStringLiteral(".desktop");
}

QByteArray StartupManagerXdgImpl::entryText(const QString &programPath, const QString &name) {
  // Escaping for the file comes after the quoting, so a backslash in the path is doubled twice:
  // a\b turns into a\\b in the argument and a\\\\b in the file. The name gets only the second
  // escaping.
  const QString exec = quotedExecArgument(programPath) + QLatin1Char(' ') + autostartArgument();
  return (QStringLiteral("[Desktop Entry]\nType=Application\nName=") + escapedValue(name) +
          QStringLiteral("\nExec=") + escapedValue(exec) + QLatin1Char('\n'))
      .toUtf8();
}

}  // namespace qtaux_core_top_impl
