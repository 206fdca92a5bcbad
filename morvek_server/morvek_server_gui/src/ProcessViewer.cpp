/*
 * Gathers the program's log events, the server process's two output streams and notes on its state
 * in one text view. Notes and log events are formatted in onLogEvent(), while process output is
 * only decoded; both end in appendText(), which adds at the end, drops the oldest blocks and
 * scrolls down.
 */
#include "ProcessViewer.h"

#include <QFontDatabase>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ApplicationLogger.h"
#include "Highlighter.h"
#include "UtcClock.h"

namespace {

// Works for enums registered with Qt's meta-object system; a value without a key gives an empty
// string.
template <typename Enum>
QString enumName(Enum value) {
  return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

}  // namespace

ProcessViewer::ProcessViewer(QWidget *parent) : QTextBrowser(parent) {
  connect(ApplicationLogger::instance(), &ApplicationLogger::logEvent, this,
          [this](const LogEvent &event) { onLogEvent(event); });
  // An undo history would keep the removed lines in memory and defeat the cap on blocks.
  document()->setUndoRedoEnabled(false);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  QFont font = this->font();
  font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  document()->setDefaultFont(font);
  auto *highlighter = new Highlighter(this);
  highlighter->setDocument(document());
}

void ProcessViewer::setProcess(QProcess *process) {
  m_process = process;
  connect(process, &QProcess::errorOccurred, this, &ProcessViewer::onProcessErrorOccurred);
  connect(process, &QProcess::finished, this, &ProcessViewer::onProcessFinished);
  // Each stream has its own decoder, so half a character left over from one is not joined to bytes
  // of the other.
  connect(process, &QProcess::readyReadStandardError, this,
          [this] { appendText(m_errorDecoder.decode(m_process->readAllStandardError())); });
  connect(process, &QProcess::readyReadStandardOutput, this,
          [this] { appendText(m_outputDecoder.decode(m_process->readAllStandardOutput())); });
  connect(process, &QProcess::started, this,
          [this] { appendLogLine(LogSeverity::Info, QStringLiteral("Process started.")); });
  connect(process, &QProcess::stateChanged, this, &ProcessViewer::onProcessStateChanged);
  // The handler must not use the process, of which only the QObject part is left by now.
  connect(process, &QObject::destroyed, this,
          [this] { appendLogLine(LogSeverity::Debug, QStringLiteral("Process destroyed.")); });
}

// Each run of line breaks becomes one, so "a\r\n\r\nb" is shown as two lines with no blank one
// between.
void ProcessViewer::appendText(const QString &text) {
  static const QRegularExpression lineBreaks(QStringLiteral("(\r|\n)+"));
  QString normalised = text;
  normalised.replace(lineBreaks, QStringLiteral("\n"));
  // A read that holds only the first bytes of a character decodes to nothing.
  if (normalised.isEmpty()) {
    return;
  }
  // A separate cursor writes at the end wherever the user has placed the visible one.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(normalised);
  // With 1003 blocks the excess is 3, and the selection runs from the start to the beginning of
  // the fourth block, taking the three oldest lines with their breaks. The empty block after a
  // final newline counts too.
  const int excess = document()->blockCount() - kMaxBlocks;
  if (excess > 0) {
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, excess);
    cursor.removeSelectedText();
  }
  // Comes after the trimming, which changes the scroll range.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ProcessViewer::appendLogLine(LogSeverity severity, const QString &text) {
  onLogEvent(LogEvent(severity, QString(), QString(), QString(), 0, text, currentUtcMillis()));
}

void ProcessViewer::onLogEvent(const LogEvent &event) {
  appendText(QString::fromUtf8(event.formattedLine()) + u'\n');
}

// A process that fails to start reports here and sends no finished signal; a crash sends both, so
// it leaves two lines.
void ProcessViewer::onProcessErrorOccurred(QProcess::ProcessError error) {
  appendLogLine(LogSeverity::Critical,
                QStringLiteral("ProcessError: %1 (%2)").arg(m_process->errorString(), enumName(error)));
}

void ProcessViewer::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus) {
  if (exitStatus == QProcess::CrashExit) {
    appendLogLine(LogSeverity::Fatal, QStringLiteral("Process crashed. Exit code: %1.").arg(exitCode));
  } else {
    // A normal exit is logged at debug severity whatever its code, non-zero included.
    appendLogLine(LogSeverity::Debug, QStringLiteral("Process finished. Exit code: %1.").arg(exitCode));
  }
}

void ProcessViewer::onProcessStateChanged(QProcess::ProcessState state) {
  appendLogLine(LogSeverity::Debug, QStringLiteral("Process state changed to %1.").arg(enumName(state)));
}
