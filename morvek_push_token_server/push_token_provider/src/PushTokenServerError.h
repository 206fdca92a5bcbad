#pragma once

#include <QtGlobal>

// The error a push-token service reply reports: 0 none, 1 to 5 the service's own codes, 100 any
// other code. The values have no names.
class PushTokenServerError {
 public:
  enum Value : quint8 {
    NoError = 0,
    Error1 = 1,
    Error2 = 2,
    Error3 = 3,
    Error4 = 4,
    Error5 = 5,
    OtherError = 100,
  };

  constexpr PushTokenServerError() = default;
  constexpr PushTokenServerError(Value value) : m_value(value) {}

  // Any other number gives OtherError, after the Critical line "Unhandled case: <n>".
  static PushTokenServerError fromInt(qint64 intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }

  constexpr bool operator==(const PushTokenServerError &other) const = default;

 private:
  Value m_value = NoError;
};
