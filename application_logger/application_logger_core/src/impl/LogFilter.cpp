/*
 * Compiles filter text into regular expressions, one for each usable line, and tests method texts
 * against them. fromText splits the text and has each line translated; matches then accepts a text
 * as soon as one expression fits.
 */
#include "impl/LogFilter.h"

namespace application_logger_impl {
namespace {

// "*" any run, "?" any one character, "[...]" one of a set; everything else literal. Written
// by hand because Qt's conversion treats "/" as a path separator.
QString wildcardToRegularExpression(const QString &pattern) {
  QString regex;
  const qsizetype size = pattern.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = pattern.at(i);
    if (c == u'*') {
      regex += QLatin1String(".*");
    } else if (c == u'?') {
      regex += u'.';
    } else if (c == u'[') {
      // Searching from i + 2 lets "]" be the first member: "[]a]" is a set of "]" and "a".
      const qsizetype close = pattern.indexOf(u']', i + 2);
      if (close < 0) {
        // A "[" that is never closed, as in "a[b", stands for itself.
        regex += QLatin1String("\\[");
        continue;
      }
      regex += u'[';
      for (qsizetype j = i + 1; j < close; ++j) {
        const QChar member = pattern.at(j);
        // A leading "^" is escaped, so "[^a]" matches "^" or "a" and does not negate. "-" is kept
        // as it is, so "[a-z]" is a range.
        if (member == u'\\' || (member == u'^' && j == i + 1)) {
          regex += u'\\';
        }
        regex += member;
      }
      regex += u']';
      i = close;
    } else {
      regex += QRegularExpression::escape(QString(c));
    }
  }
  return regex;
}

}  // namespace

LogFilter LogFilter::fromText(const QString &filterText) {
  LogFilter filter;
  QString text = filterText;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  const QStringList lines = text.split(u'\n');
  for (const QString &rawLine : lines) {
    const QString line = rawLine.trimmed();
    // Tested after trimming, so an indented "#" also starts a comment.
    if (line.isEmpty() || line.startsWith(u'#')) {
      continue;
    }
    QRegularExpression expression(wildcardToRegularExpression(line));
    // Compiles the expression now instead of at the first message.
    expression.optimize();
    filter.m_patterns.append(expression);
  }
  return filter;
}

bool LogFilter::matches(const QString &methodText) const {
  for (const QRegularExpression &pattern : m_patterns) {
    // Anchored at the start only: "User" accepts "UserSessionExpirer::x" but not "MyUser::x".
    if (pattern.match(methodText, 0, QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption)
            .hasMatch()) {
      return true;
    }
  }
  return false;
}

}  // namespace application_logger_impl
