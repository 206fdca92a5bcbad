/*
 * Ties the result codes to their names through one constant table, which decides both which
 * numbers are members and what each is called. Numbers from outside enter through fromInt, which
 * checks them against the table before making a code; name and toString go the other way.
 */
#include "LdapResultCode.h"

#include "EnumClassTable.h"

namespace {

// Adding a code takes a row here as well as the enum value, since fromInt accepts only numbers the
// table contains. The numbering has gaps: 9 and 15, for example, have no row and are refused.
constexpr EnumMember kLdapResultCodeMembers[] = {
    {LdapResultCode::Success, u"Success"},
    {LdapResultCode::OperationsError, u"OperationsError"},
    {LdapResultCode::ProtocolError, u"ProtocolError"},
    {LdapResultCode::TimeLimitExceeded, u"TimeLimitExceeded"},
    {LdapResultCode::SizeLimitExceeded, u"SizeLimitExceeded"},
    {LdapResultCode::CompareFalse, u"CompareFalse"},
    {LdapResultCode::CompareTrue, u"CompareTrue"},
    {LdapResultCode::AuthMethodNotSupported, u"AuthMethodNotSupported"},
    {LdapResultCode::StrongerAuthRequired, u"StrongerAuthRequired"},
    {LdapResultCode::Referral, u"Referral"},
    {LdapResultCode::AdminLimitExceeded, u"AdminLimitExceeded"},
    {LdapResultCode::UnavailableCriticalExtension, u"UnavailableCriticalExtension"},
    {LdapResultCode::ConfidentialityRequired, u"ConfidentialityRequired"},
    {LdapResultCode::SaslBindInProgress, u"SaslBindInProgress"},
    {LdapResultCode::NoSuchAttribute, u"NoSuchAttribute"},
    {LdapResultCode::UndefinedAttributeType, u"UndefinedAttributeType"},
    {LdapResultCode::InappropriateMatching, u"InappropriateMatching"},
    {LdapResultCode::ConstraintViolation, u"ConstraintViolation"},
    {LdapResultCode::AttributeOrValueExists, u"AttributeOrValueExists"},
    {LdapResultCode::InvalidAttributeSyntax, u"InvalidAttributeSyntax"},
    {LdapResultCode::NoSuchObject, u"NoSuchObject"},
    {LdapResultCode::AliasProblem, u"AliasProblem"},
    {LdapResultCode::InvalidDNSyntax, u"InvalidDNSyntax"},
    {LdapResultCode::AliasDereferencingProblem, u"AliasDereferencingProblem"},
    {LdapResultCode::InappropriateAuthentication, u"InappropriateAuthentication"},
    {LdapResultCode::InvalidCredentials, u"InvalidCredentials"},
    {LdapResultCode::InsufficientAccessRights, u"InsufficientAccessRights"},
    {LdapResultCode::Busy, u"Busy"},
    {LdapResultCode::Unavailable, u"Unavailable"},
    {LdapResultCode::UnwillingToPerform, u"UnwillingToPerform"},
    {LdapResultCode::LoopDetect, u"LoopDetect"},
    {LdapResultCode::NamingViolation, u"NamingViolation"},
    {LdapResultCode::ObjectClassViolation, u"ObjectClassViolation"},
    {LdapResultCode::NotAllowedOnNonLeaf, u"NotAllowedOnNonLeaf"},
    {LdapResultCode::NotAllowedOnRDN, u"NotAllowedOnRDN"},
    {LdapResultCode::EntryAlreadyExists, u"EntryAlreadyExists"},
    {LdapResultCode::ObjectClassModsProhibited, u"ObjectClassModsProhibited"},
    {LdapResultCode::AffectsMultipleDSAs, u"AffectsMultipleDSAs"},
    {LdapResultCode::Other, u"Other"},
};
constexpr EnumClassTable kLdapResultCodeTable(kLdapResultCodeMembers, LdapResultCode::Other,
                                              EnumClassTable::FromIntWord::UnexpectedValue);

}  // namespace

bool LdapResultCode::fromInt(int intValue, LdapResultCode *out) {
  if (!kLdapResultCodeTable.contains(intValue)) {
    // Called for its log line only; the value it returns is dropped and *out keeps what it held.
    kLdapResultCodeTable.fromInt(intValue);
    return false;
  }
  *out = Value(intValue);
  return true;
}

QString LdapResultCode::name() const { return kLdapResultCodeTable.name(m_value); }

QString LdapResultCode::toString() const {
  // m_value is promoted to int here, so the qint8 prints as digits such as "49" and not as a
  // character.
  return name() + QStringLiteral(" (") + QString::number(m_value) + QLatin1Char(')');
}
