#include "user_registration/user_self_registration/UserSelfRegistrationError.h"

#include "EnumClassTable.h"
#include "LoggerAt.h"

namespace client_server_protocol {

namespace {

constexpr EnumMember kMembers[] = {
    {UserSelfRegistrationError::NoError, u"NoError"},
    {UserSelfRegistrationError::UserSelfRegistrationDisabled, u"UserSelfRegistrationDisabled"},
    {UserSelfRegistrationError::InvalidUserName, u"InvalidUserName"},
    {UserSelfRegistrationError::InvalidPassword, u"InvalidPassword"},
    {UserSelfRegistrationError::EmailAddressVerificationFailed, u"EmailAddressVerificationFailed"},
    {UserSelfRegistrationError::CannotCreateUserInDatabase, u"CannotCreateUserInDatabase"},
    {UserSelfRegistrationError::UnspecifiedError, u"UnspecifiedError"},
};
// Only the names and the membership test are used: the lines of this enum are worded apart.
constexpr EnumClassTable kTable(kMembers, UserSelfRegistrationError::UnspecifiedError,
                                EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

UserSelfRegistrationError UserSelfRegistrationError::fromInt(int intValue) {
  if (kTable.contains(intValue)) {
    return Value(intValue);
  }
  logUnexpectedEnumNumber("Unhandled case:", intValue);
  return UnspecifiedError;
}

QString UserSelfRegistrationError::name() const {
  if (!kTable.contains(m_value)) {
    logUnexpectedEnumNumber("Unexpected m_value:", m_value);
    return QString::number(m_value);
  }
  return kTable.name(m_value);
}

}  // namespace client_server_protocol
