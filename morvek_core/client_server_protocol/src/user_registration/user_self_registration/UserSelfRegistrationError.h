#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of a self-registration, carried as an Int8. UnspecifiedError is never sent: it stands
// for a number outside the table.
class UserSelfRegistrationError {
 public:
  enum Value : qint8 {
    NoError = 0,
    UserSelfRegistrationDisabled = 1,
    InvalidUserName = 2,
    InvalidPassword = 3,
    EmailAddressVerificationFailed = 4,
    CannotCreateUserInDatabase = 5,
    UnspecifiedError = 6,
  };

  constexpr UserSelfRegistrationError(Value value) : m_value(value) {}

  // Any other number gives UnspecifiedError, after one Critical line "Unhandled case: <n>".
  static UserSelfRegistrationError fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // A number outside the table logs "Unexpected m_value: <n>" and gives its decimal text.
  QString name() const;

  constexpr bool operator==(const UserSelfRegistrationError &other) const = default;

 private:
  Value m_value;
};

}  // namespace client_server_protocol
