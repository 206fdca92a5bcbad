#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// Why a call ended, carried as an Int8. The server itself sets only the two ...Error reasons;
// any other comes from the client that ends the call and is passed on unchanged.
class CallEndReason {
 public:
  enum Value : qint8 {
    Unknown = 0,
    DialingCanceled = 1,
    ResponseTimedOut = 2,
    CallDeclined = 3,
    CallCompleted = 4,
    CalleeIsBusy = 5,
    CalleeIsNotLoggedInError = 6,
    CalleeIsWrongError = 7,
  };

  constexpr CallEndReason() : m_value(Unknown) {}
  constexpr CallEndReason(Value value) : m_value(value) {}

  // Any other number gives Unknown, after one Critical line "Unexpected value: <n>".
  static CallEndReason fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // A number outside the table logs "Unexpected m_value:" and gives its decimal text.
  QString name() const;

  constexpr bool operator==(const CallEndReason &other) const = default;

 private:
  Value m_value;
};

}  // namespace client_server_protocol
