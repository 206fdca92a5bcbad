#pragma once

#include <QPointer>
#include <QProcess>
#include <QStringDecoder>
#include <QTextBrowser>

#include "LogEvent.h"
#include "LogSeverity.h"

// Read-only view of the server's output, the control program's own log lines and lines about
// the server process's life, capped at the newest kMaxBlocks lines.
class ProcessViewer : public QTextBrowser {
 public:
  static constexpr int kMaxBlocks = 1000;

  explicit ProcessViewer(QWidget *parent);

  // Set once; the viewer does not own the process.
  void setProcess(QProcess *process);

  // Runs inside the logger's handler for lines logged on the GUI thread, so it must not log.
  void appendText(const QString &text);
  // One line formatted like a log line, shown here only.
  void appendLogLine(LogSeverity severity, const QString &text);
  void onLogEvent(const LogEvent &event);

 private:
  void onProcessErrorOccurred(QProcess::ProcessError error);
  void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
  void onProcessStateChanged(QProcess::ProcessState state);

  QPointer<QProcess> m_process;
  // A multi-byte character may be split between two reads.
  QStringDecoder m_outputDecoder{QStringDecoder::Utf8};
  QStringDecoder m_errorDecoder{QStringDecoder::Utf8};
};
