/*
 * Starts an Xvfb server as a child process, learns its display number from its output and runs
 * programs against it. The constructor blocks through these steps; on failure it returns early
 * with m_error set and m_display empty, which isRunning() reports as false. environment() takes
 * its DISPLAY from m_display, so run() needs a display for which isRunning() holds.
 */
#include "XvfbDisplay.h"

#include <QStandardPaths>

namespace test_support {

namespace {

constexpr int kStartLimitMillis = 20000;

}  // namespace

XvfbDisplay::XvfbDisplay() {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (program.isEmpty()) {
    m_error = QStringLiteral("Xvfb not found (scripts/setup.sh installs xvfb)");
    return;
  }
  // Xvfb writes the display number it chose to standard output, then a newline.
  m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
  m_xvfb.setStandardErrorFile(QProcess::nullDevice());
  m_xvfb.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24")});
  if (!m_xvfb.waitForStarted(kStartLimitMillis)) {
    m_error = QStringLiteral("Xvfb did not start: ") + m_xvfb.errorString();
    return;
  }
  QByteArray announced;
  // The number can arrive in parts, so reading goes on to the newline: "9" and then "9\n" mean
  // display 99, not 9. The limit applies to each wait, not to their sum.
  while (!announced.contains('\n')) {
    if (!m_xvfb.waitForReadyRead(kStartLimitMillis)) {
      m_error = QStringLiteral("Xvfb announced no display");
      return;
    }
    announced += m_xvfb.readAllStandardOutput();
  }
  bool ok = false;
  const int number = announced.trimmed().toInt(&ok);
  if (!ok) {
    m_error = QStringLiteral("Xvfb announced no display number: ") + QString::fromLatin1(announced);
    return;
  }
  m_display = QStringLiteral(":%1").arg(number);
}

XvfbDisplay::~XvfbDisplay() {
  if (m_xvfb.state() == QProcess::NotRunning) {
    return;
  }
  // Asks the server to end first; it is killed only if it outlasts the limit.
  m_xvfb.terminate();  // SIGTERM to Xvfb's own pid
  if (!m_xvfb.waitForFinished(kStartLimitMillis)) {
    m_xvfb.kill();
    m_xvfb.waitForFinished(kStartLimitMillis);
  }
}

// m_display stays set when the server exits later, so the process state counts as well.
bool XvfbDisplay::isRunning() const { return !m_display.isEmpty() && m_xvfb.state() == QProcess::Running; }

QProcessEnvironment XvfbDisplay::environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), m_display);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // libxkbcommon-x11 strndup()s keymap names out of X replies that carry no terminating NUL, which
  // AddressSanitizer's strict string checks report as an overflow inside the library.
  const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
  // The option is appended to keep the caller's other settings; with none set, the variable is
  // left alone.
  if (!sanitizer.isEmpty()) {
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":strict_string_checks=0"));
  }
  return environment;
}

XvfbDisplay::Run XvfbDisplay::run(const QString &program, const QStringList &arguments,
                                  int limitMillis) const {
  Run result;
  QProcess child;
  child.setProcessEnvironment(environment());
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, arguments);
  if (!child.waitForStarted(kStartLimitMillis)) {
    result.output = child.errorString().toUtf8();
    return result;
  }
  // A program that exceeds its limit is killed, and what it printed until then is returned with
  // finished false and exitCode still -1.
  if (!child.waitForFinished(limitMillis)) {
    child.kill();
    child.waitForFinished(kStartLimitMillis);
    result.output = child.readAll();
    return result;
  }
  // A crash also ends the wait, but leaves finished false, so callers must check that before they
  // use exitCode.
  result.finished = child.exitStatus() == QProcess::NormalExit;
  result.exitCode = child.exitCode();
  result.output = child.readAll();
  return result;
}

}  // namespace test_support
