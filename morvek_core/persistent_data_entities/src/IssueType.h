#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of an issue.
// Stored and sent as its number, never its name.
class IssueType {
 public:
  enum Value : qint8 {
    Task = 1,
    Subtask = 2,
    Bug = 3,
    Epic = 4,
    Story = 5,
    FeatureRequest = 6,
    MergeRequest = 7,
  };

  constexpr IssueType(Value value) : m_value(value) {}

  // Any other number gives Task, after one Critical log line.
  static IssueType fromInt(int intValue);
  // Every member once, ascending.
  static const QList<IssueType> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const IssueType &other) const = default;

 private:
  Value m_value;
};
