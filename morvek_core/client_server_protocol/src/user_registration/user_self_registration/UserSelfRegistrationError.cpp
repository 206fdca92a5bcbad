/*
 * Ties the outcome numbers of a self-registration to their names through one compile-time table.
 * Both fromInt and name hand that table to shared helpers, so a number is recognised and named by
 * the same rows.
 */
#include "user_registration/user_self_registration/UserSelfRegistrationError.h"

#include "EnumClassTable.h"
#include "impl/OutcomeEnumTable.h"

namespace client_server_protocol {

namespace {

// A value added to the enum needs a row here as well; without one its number counts as unknown,
// and fromInt gives UnspecifiedError for it.
constexpr EnumMember kUserSelfRegistrationErrorMembers[] = {
    {UserSelfRegistrationError::NoError, u"NoError"},
    {UserSelfRegistrationError::UserSelfRegistrationDisabled, u"UserSelfRegistrationDisabled"},
    {UserSelfRegistrationError::InvalidUserName, u"InvalidUserName"},
    {UserSelfRegistrationError::InvalidPassword, u"InvalidPassword"},
    {UserSelfRegistrationError::EmailAddressVerificationFailed, u"EmailAddressVerificationFailed"},
    {UserSelfRegistrationError::CannotCreateUserInDatabase, u"CannotCreateUserInDatabase"},
    {UserSelfRegistrationError::UnspecifiedError, u"UnspecifiedError"},
};
// The fallback and word are unused: outcomeFromInt falls back and logs in their place.
constexpr EnumClassTable kUserSelfRegistrationErrorTable(
    kUserSelfRegistrationErrorMembers, UserSelfRegistrationError::UnspecifiedError,
    EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

// 5 gives CannotCreateUserInDatabase, while 7 or -1 has no row and gives UnspecifiedError. 6 has a
// row of its own and gives UnspecifiedError too, so the result does not show which of the two
// cases occurred.
UserSelfRegistrationError UserSelfRegistrationError::fromInt(int intValue) {
  return Value(client_server_protocol_impl::outcomeFromInt(kUserSelfRegistrationErrorTable,
                                                           intValue, UnspecifiedError));
}

QString UserSelfRegistrationError::name() const {
  return client_server_protocol_impl::outcomeName(kUserSelfRegistrationErrorTable, m_value);
}

}  // namespace client_server_protocol
