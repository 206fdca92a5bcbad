#pragma once

#include <QString>
#include <QtGlobal>

// The outcome of a login, carried as an Int8.
class LoginResponseStatus {
 public:
  enum Value : qint8 {
    Success = 0,
    NoSuchUserError = 1,
    InvalidPasswordError = 2,
    UnknownError = 3,
    AccountIsNotActiveError = 4,
    DirectoryServerInvalidCredentialsError = 5,
    DirectoryServerUnavailableError = 6,
    DirectoryServerMisconfigurationError = 8,
    DirectoryServerDuplicateUsersError = 9,
    DirectoryServerUserSearchError = 10,
    DirectoryServerUnsupportedUserNameError = 11,
  };

  constexpr LoginResponseStatus(Value value) : m_value(value) {}

  // Any other number gives UnknownError, after one Critical line "Unexpected value: <n>".
  static LoginResponseStatus fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // A number outside the table logs "Unexpected m_value:" and gives its decimal text.
  QString name() const;

  constexpr bool operator==(const LoginResponseStatus &other) const = default;

 private:
  Value m_value;
};
