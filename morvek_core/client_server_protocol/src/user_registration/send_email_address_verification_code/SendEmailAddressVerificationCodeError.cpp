/*
 * Translates between the numbers, enum values and names of the outcomes of e-mailing a
 * verification code. One table pairs each value with its name, and both fromInt and name hand that
 * table to shared helpers, which also deal with numbers it does not list.
 */
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeError.h"

#include "EnumClassTable.h"
#include "impl/OutcomeEnumTable.h"

namespace client_server_protocol {

namespace {

// A new enumerator needs a row here as well, or it is treated as an unknown number.
constexpr EnumMember kSendEmailAddressVerificationCodeErrorMembers[] = {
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
// The fallback and word are unused: outcomeFromInt falls back and logs in their place.
constexpr EnumClassTable kSendEmailAddressVerificationCodeErrorTable(
    kSendEmailAddressVerificationCodeErrorMembers,
    SendEmailAddressVerificationCodeError::UnspecifiedError,
    EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

// The full int goes to the helper and is narrowed to the Int8-sized Value only afterwards. So 256
// gives UnspecifiedError, where narrowing first would turn it into 0, which is NoError.
SendEmailAddressVerificationCodeError SendEmailAddressVerificationCodeError::fromInt(int intValue) {
  return Value(client_server_protocol_impl::outcomeFromInt(
      kSendEmailAddressVerificationCodeErrorTable, intValue, UnspecifiedError));
}

// Needs the fallback for unlisted numbers because the constructor takes a Value without checking
// it against the table.
QString SendEmailAddressVerificationCodeError::name() const {
  return client_server_protocol_impl::outcomeName(kSendEmailAddressVerificationCodeErrorTable,
                                                  m_value);
}

}  // namespace client_server_protocol
