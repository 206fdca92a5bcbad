#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"

#include "EnumClassTable.h"
#include "LoggerAt.h"

namespace client_server_protocol {

namespace {

constexpr EnumMember kMembers[] = {
    {SendEmailAddressVerificationCodeError::NoError, u"NoError"},
    {SendEmailAddressVerificationCodeError::UserSelfRegistrationDisabled,
     u"UserSelfRegistrationDisabled"},
    {SendEmailAddressVerificationCodeError::EmailAddressVerificationDisabled,
     u"EmailAddressVerificationDisabled"},
    {SendEmailAddressVerificationCodeError::UsernameIsAlreadyInUse, u"UsernameIsAlreadyInUse"},
    {SendEmailAddressVerificationCodeError::EmailAddressIsAlreadyInUse,
     u"EmailAddressIsAlreadyInUse"},
    {SendEmailAddressVerificationCodeError::InvalidSmtpServerOptions, u"InvalidSmtpServerOptions"},
    {SendEmailAddressVerificationCodeError::EmailSendingError, u"EmailSendingError"},
    {SendEmailAddressVerificationCodeError::TimedOut, u"TimedOut"},
    {SendEmailAddressVerificationCodeError::UnspecifiedError, u"UnspecifiedError"},
};
// Only the names and the membership test are used: the lines of this enum are worded apart.
constexpr EnumClassTable kTable(kMembers, SendEmailAddressVerificationCodeError::UnspecifiedError,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

SendEmailAddressVerificationCodeError SendEmailAddressVerificationCodeError::fromInt(int intValue) {
  if (kTable.contains(intValue)) {
    return Value(intValue);
  }
  logUnexpectedEnumNumber("Unhandled case:", intValue);
  return UnspecifiedError;
}

QString SendEmailAddressVerificationCodeError::name() const {
  if (!kTable.contains(m_value)) {
    logUnexpectedEnumNumber("Unexpected m_value:", m_value);
    return QString::number(m_value);
  }
  return kTable.name(m_value);
}

}  // namespace client_server_protocol
