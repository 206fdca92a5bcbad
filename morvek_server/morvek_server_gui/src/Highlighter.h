#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Marks the severity word at the start of a log line (after an optional time) in its colours.
class Highlighter : public QSyntaxHighlighter {
 public:
  explicit Highlighter(QObject *parent);

 protected:
  void highlightBlock(const QString &text) override;

 private:
  // Upper-case severity name to its value.
  QMap<QString, int> m_severities;
  QRegularExpression m_regExp;
};
