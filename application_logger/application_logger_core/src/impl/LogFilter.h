#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace application_logger_impl {

// The method-text filter: one case-sensitive wildcard pattern per line of the filter text,
// each matching a leading part of the method text.
class LogFilter {
 public:
  LogFilter() = default;

  // Lines are trimmed; empty lines and lines that start with "#" are skipped.
  static LogFilter fromText(const QString &filterText);

  bool matches(const QString &methodText) const;
  qsizetype patternCount() const { return m_patterns.size(); }

 private:
  QList<QRegularExpression> m_patterns;
};

}  // namespace application_logger_impl
