#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The priority of an issue, the most urgent first.
// Stored and sent as its number, never its name.
class TextMessagePriority {
 public:
  enum Value : qint8 {
    Blocker = 0,
    Critical = 1,
    High = 2,
    Normal = 3,
    Low = 4,
    Trivial = 5,
  };

  constexpr TextMessagePriority(Value value) : m_value(value) {}

  // Any other number gives Normal, after one Critical log line.
  static TextMessagePriority fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const TextMessagePriority &other) const = default;

 private:
  Value m_value;
};
