#pragma once

#include <QString>
#include <QtGlobal>

namespace client_server_protocol {

// The outcome of e-mailing a verification code, carried as an Int8. UnspecifiedError is never sent:
// it stands for a number outside the table.
class SendEmailAddressVerificationCodeError {
 public:
  enum Value : qint8 {
    NoError = 0,
    UserSelfRegistrationDisabled = 1,
    EmailAddressVerificationDisabled = 2,
    UsernameIsAlreadyInUse = 3,
    EmailAddressIsAlreadyInUse = 4,
    InvalidSmtpServerOptions = 5,
    EmailSendingError = 6,
    TimedOut = 7,
    UnspecifiedError = 8,
  };

  constexpr SendEmailAddressVerificationCodeError(Value value) : m_value(value) {}

  // Any other number gives UnspecifiedError, after one Critical line "Unhandled case: <n>".
  static SendEmailAddressVerificationCodeError fromInt(int intValue);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  // A number outside the table logs "Unexpected m_value: <n>" and gives its decimal text.
  QString name() const;

  constexpr bool operator==(const SendEmailAddressVerificationCodeError &other) const = default;

 private:
  Value m_value;
};

}  // namespace client_server_protocol
