/*
 * Colours the severity word that opens a log line. The constructor builds a name table and one
 * pattern from the same severity names, and highlightBlock(), which Qt runs for each text block
 * that changes, looks the matched word up in that table and formats that word alone.
 */
#include "Highlighter.h"

#include <QColor>
#include <QTextCharFormat>

#include "LogSeverity.h"

namespace {

struct SeverityColors {
  QColor text;
  QColor background;
};

// Debug and any unlisted value share the default, black on white.
SeverityColors colorsOf(int severity) {
  switch (severity) {
    case LogSeverity::Fatal:
      return {QColor(0xFF, 0xFF, 0xFF), QColor(0x80, 0x00, 0x00)};
    case LogSeverity::Critical:
      return {QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0x00, 0x00)};
    case LogSeverity::Warning:
      return {QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00)};
    case LogSeverity::Info:
      return {QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0xFF)};
    default:
      return {QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xFF, 0xFF)};
  }
}

}  // namespace

Highlighter::Highlighter(QObject *parent) : QSyntaxHighlighter(parent) {
  for (const LogSeverity::Value value :
       {LogSeverity::Fatal, LogSeverity::Critical, LogSeverity::Warning, LogSeverity::Info, LogSeverity::Debug}) {
    m_severities.insert(LogSeverity(value).name().toUpper(), value);
  }
  // The optional first group skips digits, colons, dots, bars and blanks, such as "12:30:01.123 |
  // ". The closing \W demands a non-word character, so a longer word that merely begins with a
  // severity name is not marked.
  const QString pattern = QStringLiteral("^(?:[0-9:.| \t]+)?(") + QStringList(m_severities.keys()).join(u'|') +
                          QStringLiteral(")\\W");
  // Upper-casing leaves the meaning intact because \W is already upper case and the tab is a real
  // character; an added \d would turn into \D.
  m_regExp.setPattern(pattern.toUpper());
  m_regExp.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
}

void Highlighter::highlightBlock(const QString &text) {
  QTextCharFormat format = this->format(0);
  QRegularExpressionMatchIterator matches = m_regExp.globalMatch(text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const int severity = m_severities.value(match.captured(1).toUpper(), LogSeverity::Debug);
    const SeverityColors colors = colorsOf(severity);
    format.setForeground(QBrush(colors.text, Qt::SolidPattern));
    format.setBackground(QBrush(colors.background, Qt::SolidPattern));
    setFormat(static_cast<int>(match.capturedStart(1)), static_cast<int>(match.capturedLength(1)), format);
  }
}
