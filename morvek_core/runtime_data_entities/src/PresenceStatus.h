#pragma once

#include <QString>
#include <QtGlobal>

// A user's presence as chosen by the user and reported to others. Travels as its number.
class PresenceStatus {
 public:
  enum Value : qint8 {
    Undefined = 0,
    Offline = 1,
    Available = 2,
    Away = 3,
    // 4 is not used.
    BusyWorking = 5,
    Sleeping = 6,
    BusyMeeting = 7,
  };

  constexpr PresenceStatus(Value value) : m_value(value) {}

  // Any other number gives Undefined, after one Critical log line.
  static PresenceStatus fromInt(int intValue);
  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;

  constexpr bool operator==(const PresenceStatus &other) const = default;

 private:
  Value m_value;
};
