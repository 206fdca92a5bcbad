/*
 * Wraps the severity number in a small value type that converts from its enum and compares for
 * equality.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// Severity of one log message; a lower number is more severe.
class LogSeverity {
 public:
  // The fixed underlying type lets any qint32 be cast to Value, so name() must cope with unlisted
  // numbers.
  enum Value : qint32 {
    Fatal = 0,
    Critical = 1,
    Warning = 2,
    Info = 3,
    Debug = 4,
  };

  // Not explicit, so a plain enum value can be passed or returned as a LogSeverity.
  constexpr LogSeverity(Value value = Fatal) : m_value(value) {}

  static LogSeverity fromQtMsgType(QtMsgType type);

  constexpr Value value() const { return m_value; }
  constexpr qint32 intValue() const { return static_cast<qint32>(m_value); }
  QString name() const;

  friend constexpr bool operator==(LogSeverity a, LogSeverity b) { return a.m_value == b.m_value; }
  friend constexpr bool operator!=(LogSeverity a, LogSeverity b) { return a.m_value != b.m_value; }

 private:
  Value m_value;
};
