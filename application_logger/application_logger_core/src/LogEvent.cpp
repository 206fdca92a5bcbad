#include "LogEvent.h"

#include <QBasicMutex>
#include <QMutexLocker>
#include <QSharedData>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <ctime>

class LogEventData : public QSharedData {
 public:
  bool m_isNull = true;
  LogSeverity m_severity = LogSeverity::Fatal;
  QString m_category;
  QString m_fileName;
  QString m_functionSignature;
  qint32 m_lineNumber = 0;
  QString m_message;
  qint64 m_timestamp = 0;

  // The caches are filled once under the mutex and read without it afterwards.
  mutable QBasicMutex m_cacheMutex;
  mutable std::atomic<bool> m_hasMethodText{false};
  mutable QString m_methodText;
  mutable std::atomic<bool> m_hasLine{false};
  mutable QByteArray m_line;
};

namespace {

QString textOrEmpty(const char *text) {
  return text != nullptr ? QString::fromUtf8(text) : QString();
}

// Local time of day. localtime_r reads the zone once per process, where QDateTime reloads it
// for every conversion, which would cost more than the rest of a log line.
void localTimeOfDay(qint64 msecsSinceEpoch, int &hour, int &minute, int &second, int &msec) {
  qint64 seconds = msecsSinceEpoch / 1000;
  qint64 millis = msecsSinceEpoch % 1000;
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  localtime_r(&time, &parts);
  hour = parts.tm_hour;
  minute = parts.tm_min;
  second = parts.tm_sec;
  msec = static_cast<int>(millis);
}

// The message as it may stand inside one log line: text from outside (a cookie, a message a
// client sent) must not be able to start a line that reads as an event of its own, neither to
// someone reading the file nor to the control program's viewer, which marks a line whose first
// word after digits, colons, dots, bars, blanks and tabs is a severity. So every line end is
// followed by a tab and "> ", and every other control character but the tab is escaped.
void appendMessage(QString &out, const QString &message) {
  const auto isPlain = [](QChar c) {
    return (c.unicode() >= 0x20 && c.unicode() != 0x7f) || c == u'\t';
  };
  if (std::all_of(message.cbegin(), message.cend(), isPlain)) {
    out.append(message);
    return;
  }
  static const char kHexDigits[] = "0123456789abcdef";
  const qsizetype size = message.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = message.at(i);
    if (isPlain(c)) {
      out.append(c);
    } else if (c == u'\r' || c == u'\n') {
      out.append(c);
      if (c == u'\r' && i + 1 < size && message.at(i + 1) == u'\n') {
        out.append(u'\n');
        ++i;
      }
      out.append(QLatin1String("\t> "));
    } else {
      out.append(QLatin1String("\\x"));
      out.append(QLatin1Char(kHexDigits[c.unicode() >> 4]));
      out.append(QLatin1Char(kHexDigits[c.unicode() & 0xf]));
    }
  }
}

void appendTwoDigits(QString &out, int value) {
  out.append(QChar(u'0' + value / 10));
  out.append(QChar(u'0' + value % 10));
}

}  // namespace

LogEvent::LogEvent() : d(new LogEventData) {}

LogEvent::LogEvent(LogSeverity severity, const QString &category, const QString &fileName,
                   const QString &functionSignature, qint32 lineNumber, const QString &message,
                   qint64 timestamp)
    : d(new LogEventData) {
  d->m_isNull = false;
  d->m_severity = severity;
  d->m_category = category;
  d->m_fileName = fileName;
  d->m_functionSignature = functionSignature;
  d->m_lineNumber = lineNumber;
  d->m_message = message;
  d->m_timestamp = timestamp;
}

LogEvent::LogEvent(const LogEvent &other) = default;
LogEvent &LogEvent::operator=(const LogEvent &other) = default;
LogEvent::~LogEvent() = default;

LogEvent LogEvent::fromQtMessage(QtMsgType type, const QMessageLogContext &context,
                                 const QString &text, qint64 timestamp) {
  return LogEvent(LogSeverity::fromQtMsgType(type), textOrEmpty(context.category),
                  textOrEmpty(context.file), textOrEmpty(context.function), context.line,
                  unescapeMessage(text), timestamp);
}

QString LogEvent::unescapeMessage(const QString &text) {
  if (!text.contains(u'\\')) {
    return text;
  }
  QString result = text;
  result.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
  result.replace(QLatin1String("\\r"), QLatin1String("\r\n"));
  result.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
  result.replace(QLatin1String("\\t"), QLatin1String("\t"));
  result.replace(QLatin1String("\\\""), QLatin1String("\""));
  return result;
}

QString LogEvent::methodTextFromSignature(const QString &functionSignature) {
  QString text = functionSignature;
  const qsizetype parenthesis = text.lastIndexOf(u'(');
  if (parenthesis >= 0) {
    text.truncate(parenthesis);
  }
  for (QLatin1String convention : {QLatin1String(" __cdecl "), QLatin1String(" __thiscall ")}) {
    const qsizetype at = text.indexOf(convention);
    if (at >= 0) {
      text.replace(at, convention.size(), QLatin1String(" "));
      break;
    }
  }
  // GCC writes "static" and "virtual" in front of member functions; other compilers do not,
  // and the lines should read the same whichever compiler built the program.
  for (QLatin1String specifier : {QLatin1String("static "), QLatin1String("virtual ")}) {
    if (text.startsWith(specifier)) {
      text.remove(0, specifier.size());
    }
  }
  if (text.startsWith(QLatin1String("void "))) {
    text.remove(0, 5);
  }
  const QStringList pieces = text.split(QLatin1String("::"), Qt::SkipEmptyParts);
  if (pieces.size() >= 2) {
    return pieces.at(pieces.size() - 2) + QLatin1String("::") + pieces.last();
  }
  return pieces.isEmpty() ? QString() : pieces.first();
}

bool LogEvent::isNull() const { return d->m_isNull; }
LogSeverity LogEvent::severity() const { return d->m_severity; }
QString LogEvent::category() const { return d->m_category; }
QString LogEvent::fileName() const { return d->m_fileName; }
QString LogEvent::functionSignature() const { return d->m_functionSignature; }
qint32 LogEvent::lineNumber() const { return d->m_lineNumber; }
QString LogEvent::message() const { return d->m_message; }
qint64 LogEvent::timestamp() const { return d->m_timestamp; }

QString LogEvent::shortMethodName() const {
  if (!d->m_hasMethodText.load(std::memory_order_acquire)) {
    QMutexLocker lock(&d->m_cacheMutex);
    if (!d->m_hasMethodText.load(std::memory_order_relaxed)) {
      d->m_methodText = methodTextFromSignature(d->m_functionSignature);
      d->m_hasMethodText.store(true, std::memory_order_release);
    }
  }
  return d->m_methodText;
}

QByteArray LogEvent::formattedLine() const {
  if (d->m_hasLine.load(std::memory_order_acquire)) {
    return d->m_line;
  }
  const QString methodText = shortMethodName();
  QMutexLocker lock(&d->m_cacheMutex);
  if (!d->m_hasLine.load(std::memory_order_relaxed)) {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    localTimeOfDay(d->m_timestamp, hour, minute, second, msec);
    QString line;
    line.reserve(40 + methodText.size() + d->m_message.size());
    appendTwoDigits(line, hour);
    line.append(u':');
    appendTwoDigits(line, minute);
    line.append(u':');
    appendTwoDigits(line, second);
    line.append(u':');
    line.append(QChar(u'0' + msec / 100));
    appendTwoDigits(line, msec % 100);
    line.append(u' ');
    line.append(d->m_severity.name());
    line.append(u' ');
    line.append(methodText);
    line.append(u':');
    line.append(QString::number(d->m_lineNumber));
    line.append(QLatin1String(" - "));
    appendMessage(line, d->m_message);
    if (line.contains(QLatin1String("pre]"))) {
      line.remove(QLatin1String("[pre]"));
      line.remove(QLatin1String("[/pre]"));
    }
    d->m_line = line.toUtf8();
    d->m_hasLine.store(true, std::memory_order_release);
  }
  return d->m_line;
}
