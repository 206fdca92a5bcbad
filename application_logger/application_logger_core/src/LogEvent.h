#pragma once

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QMetaType>
#include <QString>

#include "LogSeverity.h"

class LogEventData;

// One log message as the application logger sees it. Copies share their data, including the
// method text and line once either has been computed.
class LogEvent {
 public:
  LogEvent();
  LogEvent(LogSeverity severity, const QString &category, const QString &fileName,
           const QString &functionSignature, qint32 lineNumber, const QString &message,
           qint64 timestamp);
  LogEvent(const LogEvent &other);
  LogEvent &operator=(const LogEvent &other);
  ~LogEvent();

  // The event of one Qt message; the text is unescaped and the time is `timestamp`.
  static LogEvent fromQtMessage(QtMsgType type, const QMessageLogContext &context,
                                const QString &text, qint64 timestamp);
  // Turns the escapes that the debug stream writes into quoted texts back into characters.
  static QString unescapeMessage(const QString &text);
  // "Class::method" from a compiler's function signature text.
  static QString methodTextFromSignature(const QString &functionSignature);

  bool isNull() const;
  LogSeverity severity() const;
  QString category() const;
  QString fileName() const;
  QString functionSignature() const;
  qint32 lineNumber() const;
  QString message() const;
  qint64 timestamp() const;

  // Computed once; safe to call from several threads.
  QString shortMethodName() const;
  // The line without its line break, as UTF-8: time, severity, method, line, " - ", message.
  // Inside the message every line end is followed by a tab and "> ", and every other control
  // character but the tab is written as \x and two hex digits, so that no text from outside
  // can make a line of its own.
  QByteArray formattedLine() const;

 private:
  QExplicitlySharedDataPointer<LogEventData> d;
};

Q_DECLARE_METATYPE(LogEvent)
