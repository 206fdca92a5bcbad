#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The workflow status of an issue.
// Stored and sent as its number, never its name.
class IssueStatus {
 public:
  enum Value : qint8 {
    Backlog = 1,
    ToDo = 2,
    InProgress = 3,
    ToVerify = 4,
    Done = 5,
    Declined = 7,
  };

  constexpr IssueStatus(Value value) : m_value(value) {}

  // Any other number gives Backlog, after one Critical log line.
  static IssueStatus fromInt(int intValue);
  // Every member once, ascending.
  static const QList<IssueStatus> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const IssueStatus &other) const = default;

 private:
  Value m_value;
};
