/*
 * Runs a helper program and turns its standard output into a growing list of lines. Waiting for a
 * line first moves complete lines into that list, then offers the unread ones to the caller's
 * test, so a line is offered once even across several waits.
 */
#include "ScriptProcess.h"

#include "WaitUntil.h"

namespace web_api_test {

QString testScriptPath(const QString &name) {
  return QStringLiteral(MORVEK_HTTP_REQUEST_PROCESSOR_DIR "/tests/scripts/") + name;
}

ScriptProcess::ScriptProcess(const QString &program, const QStringList &arguments) {
  m_process.start(program, arguments);
  m_process.waitForStarted();
}

ScriptProcess::~ScriptProcess() {
  if (isRunning()) {
    m_process.kill();
    m_process.waitForFinished();
  }
}

void ScriptProcess::writeLine(const QByteArray &line) { m_process.write(line + '\n'); }

void ScriptProcess::readLines() {
  while (m_process.canReadLine()) {
    m_lines.append(m_process.readLine().chopped(1));
  }
}

QByteArray ScriptProcess::waitForLine(const std::function<bool(const QByteArray &)> &accept,
                                      int limitMillis) {
  QByteArray found;
  const auto search = [&] {
    readLines();
    while (m_nextUnread < m_lines.size()) {
      const QByteArray &line = m_lines[m_nextUnread++];
      if (accept(line)) {
        found = line;
        return true;
      }
    }
    // Returning true here ends the wait early with an empty result: once the program has ended and
    // no complete line is left, waiting longer could bring nothing.
    return !isRunning() && !m_process.canReadLine();
  };
  test_support::waitUntil(search, limitMillis);
  return found;
}

QByteArray ScriptProcess::errorOutput() {
  m_errorOutput += m_process.readAllStandardError();
  return m_errorOutput;
}

bool ScriptProcess::waitForExit() {
  m_process.closeWriteChannel();
  return test_support::waitUntil([&] { return !isRunning(); }, 60000);
}

}  // namespace web_api_test
