/*
 * Backs the profile key type with one constexpr table that pairs each number with its name. Number
 * checks, name look-ups and the member list all read that table, so a member added to the enum
 * needs a row here too, or fromInt treats its number as unexpected.
 */
#include "UserPropertyKey.h"

#include "EnumClassTable.h"

namespace {

// UserAvatar has a row although the profile BLOB holds just keys 1 to 16, so a walk over
// allValues() also yields a key that BLOB does not contain.
constexpr EnumMember kUserPropertyKeyMembers[] = {
    {UserPropertyKey::Undefined, u"Undefined"},
    {UserPropertyKey::Title, u"Title"},
    {UserPropertyKey::FirstName, u"FirstName"},
    {UserPropertyKey::MiddleName, u"MiddleName"},
    {UserPropertyKey::LastName, u"LastName"},
    {UserPropertyKey::Nickname, u"Nickname"},
    {UserPropertyKey::DateOfBirth, u"DateOfBirth"},
    {UserPropertyKey::JobTitle, u"JobTitle"},
    {UserPropertyKey::JobDepartment, u"JobDepartment"},
    {UserPropertyKey::JobDescription, u"JobDescription"},
    {UserPropertyKey::PhoneNumbers, u"PhoneNumbers"},
    {UserPropertyKey::EmailAddresses, u"EmailAddresses"},
    {UserPropertyKey::SocialProfileUrls, u"SocialProfileUrls"},
    {UserPropertyKey::PostalAddresses, u"PostalAddresses"},
    {UserPropertyKey::PersonalGlobalPermissions, u"PersonalGlobalPermissions"},
    {UserPropertyKey::IsUserForcedToChangeItsPassword, u"IsUserForcedToChangeItsPassword"},
    {UserPropertyKey::IsUserFromDirectoryServer, u"IsUserFromDirectoryServer"},
    {UserPropertyKey::UserAvatar, u"UserAvatar"},
};
constexpr EnumClassTable kUserPropertyKeyTable(kUserPropertyKeyMembers, UserPropertyKey::Undefined,
                                               EnumClassTable::FromIntWord::UnexpectedIntValue);

}  // namespace

UserPropertyKey UserPropertyKey::fromInt(int intValue) {
  return Value(kUserPropertyKeyTable.fromInt(intValue));
}

QString UserPropertyKey::name() const { return kUserPropertyKeyTable.name(m_value); }

// The list is built on the first call and kept in a static, so callers may hold on to the
// reference.
const QList<UserPropertyKey> &UserPropertyKey::allValues() {
  static const QList<UserPropertyKey> values = kUserPropertyKeyTable.values<UserPropertyKey>();
  return values;
}
