#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The status of a user account.
// Stored and sent as its number, never its name.
class UserStatus {
 public:
  enum Value : qint8 {
    Active = 0,
    Suspended = 1,
    DeletionInProgress = 2,
  };

  constexpr UserStatus(Value value) : m_value(value) {}

  // Any other number gives Suspended, after one Critical log line.
  static UserStatus fromInt(int intValue);
  // Every member once, ascending.
  static const QList<UserStatus> &allValues();

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  // Whether an account in this status may be given newValue; never to the same status,
  // Active only from Suspended, DeletionInProgress only back to Suspended.
  bool isTransitionAllowed(Value newValue) const;

  constexpr bool operator==(const UserStatus &other) const = default;

 private:
  Value m_value;
};
