#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace web_api_test {

// The directory of this module's test scripts (tests/scripts in the source tree).
QString testScriptPath(const QString &name);

// A helper program of the tests that talks in lines: commands on its standard input, one
// report per line on its standard output. The event loop runs while it is waited for, so the
// server in the same thread keeps answering. Killed when it goes, if it still runs.
class ScriptProcess {
 public:
  ScriptProcess(const QString &program, const QStringList &arguments);
  ~ScriptProcess();
  ScriptProcess(const ScriptProcess &) = delete;
  ScriptProcess &operator=(const ScriptProcess &) = delete;

  void writeLine(const QByteArray &line);
  // The first unread line that the test accepts, read up to and including it; empty when the
  // program ends or falls silent first. Lines before it stay read.
  QByteArray waitForLine(const std::function<bool(const QByteArray &)> &accept,
                         int limitMillis = 60000);
  // Every line read so far.
  const QList<QByteArray> &lines() const { return m_lines; }
  // What the program wrote to its standard error so far.
  QByteArray errorOutput();
  bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
  // Closes the standard input and waits for the end.
  bool waitForExit();

 private:
  void readLines();

  QProcess m_process;
  QList<QByteArray> m_lines;
  qsizetype m_nextUnread = 0;
  QByteArray m_errorOutput;
};

}  // namespace web_api_test
