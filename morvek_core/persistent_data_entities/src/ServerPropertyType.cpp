/*
 * Turns the number of a server property type into its enum value, and a value into its name. Both
 * directions go through one table fixed at compile time, so there is no state to set up or share.
 */
#include "ServerPropertyType.h"

#include "EnumClassTable.h"

namespace {

// A new enum member needs its row here too, as fromInt and name look only in this table.
constexpr EnumMember kServerPropertyTypeMembers[] = {
    {ServerPropertyType::Undefined, u"Undefined"},
    {ServerPropertyType::BasicGlobalPermissions, u"BasicGlobalPermissions"},
    {ServerPropertyType::WebApiAccessTokens, u"WebApiAccessTokens"},
    {ServerPropertyType::BasicPublicRoomPermissions, u"BasicPublicRoomPermissions"},
    {ServerPropertyType::BasicPrivateRoomPermissions, u"BasicPrivateRoomPermissions"},
    {ServerPropertyType::ServerPushNotificationOptions, u"ServerPushNotificationOptions"},
    {ServerPropertyType::DirectoryServerOptions, u"DirectoryServerOptions"},
    {ServerPropertyType::SmtpServerOptions, u"SmtpServerOptions"},
    {ServerPropertyType::UserSelfRegistrationOptions, u"UserSelfRegistrationOptions"},
    {ServerPropertyType::ServerId, u"ServerId"},
    {ServerPropertyType::SelfSignedSslCertificateOptions, u"SelfSignedSslCertificateOptions"},
    {ServerPropertyType::WebClientOptions, u"WebClientOptions"},
};
constexpr EnumClassTable kServerPropertyTypeTable(kServerPropertyTypeMembers,
                                                  ServerPropertyType::Undefined,
                                                  EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

// The enum has no members 5 and 6, so fromInt(5) gives Undefined, the same value as fromInt(0).
ServerPropertyType ServerPropertyType::fromInt(int intValue) {
  return Value(kServerPropertyTypeTable.fromInt(intValue));
}

QString ServerPropertyType::name() const { return kServerPropertyTypeTable.name(m_value); }
