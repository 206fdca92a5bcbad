#pragma once

#include <QString>
#include <QtGlobal>

// The resultCode of an LDAP response. Only the listed numbers are members; a response with
// another number is kept by LdapResult beside the code Other.
class LdapResultCode {
 public:
  enum Value : qint8 {
    Success = 0,
    OperationsError = 1,
    ProtocolError = 2,
    TimeLimitExceeded = 3,
    SizeLimitExceeded = 4,
    CompareFalse = 5,
    CompareTrue = 6,
    AuthMethodNotSupported = 7,
    StrongerAuthRequired = 8,
    Referral = 10,
    AdminLimitExceeded = 11,
    UnavailableCriticalExtension = 12,
    ConfidentialityRequired = 13,
    SaslBindInProgress = 14,
    NoSuchAttribute = 16,
    UndefinedAttributeType = 17,
    InappropriateMatching = 18,
    ConstraintViolation = 19,
    AttributeOrValueExists = 20,
    InvalidAttributeSyntax = 21,
    NoSuchObject = 32,
    AliasProblem = 33,
    InvalidDNSyntax = 34,
    AliasDereferencingProblem = 36,
    InappropriateAuthentication = 48,
    InvalidCredentials = 49,
    InsufficientAccessRights = 50,
    Busy = 51,
    Unavailable = 52,
    UnwillingToPerform = 53,
    LoopDetect = 54,
    NamingViolation = 64,
    ObjectClassViolation = 65,
    NotAllowedOnNonLeaf = 66,
    NotAllowedOnRDN = 67,
    EntryAlreadyExists = 68,
    ObjectClassModsProhibited = 69,
    AffectsMultipleDSAs = 71,
    Other = 80,
  };

  constexpr LdapResultCode() : m_value(Other) {}
  constexpr LdapResultCode(Value value) : m_value(value) {}

  // A member number is stored in *out; any other logs "Unexpected value: <n>" at Critical and
  // gives false, leaving *out unchanged.
  static bool fromInt(int intValue, LdapResultCode *out);

  constexpr Value value() const { return m_value; }
  constexpr int toInt() const { return m_value; }
  QString name() const;
  // "InvalidCredentials (49)".
  QString toString() const;

  constexpr bool operator==(const LdapResultCode &other) const = default;

 private:
  Value m_value;
};
