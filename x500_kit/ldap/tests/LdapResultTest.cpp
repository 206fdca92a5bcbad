/*
 * Checks how the elements of a response become a result, and which numbers count as result codes.
 * The table test decodes octets into an argument list, converts that list and compares the text,
 * the number and the logged lines, so a refused input has to be reported as well as refused.
 * Elements of the wrong kind or count give a null result, while an unlisted number is kept beside
 * the code Other. The remaining tests fix how null results print and compare, and which numbers
 * the code type accepts.
 */
#include <gmock/gmock.h>

#include "LdapResult.h"
#include "LdapTestBytes.h"
#include "LogCapture.h"
#include "impl/LDAPUtils.h"

using ldap_impl::LDAPUtils::asn1ArgsToLDAPResult;
using ldap_test::octets;
using test_support::LogCapture;

namespace {

struct Case {
  const char *label;
  QByteArray elements;
  QString expected;  // toString of the result, or "null"
  // The number as received, which can differ from that of the code. A null result reports 80.
  int codeNumber;
  QStringList criticalLines = {};
};

TEST(LdapResultTest, ReadFromTheElementsOfAResponse) {
  // In "0A 01 0F 04 00 04 00" the first three octets are an ENUMERATED of 15 and the rest are two
  // empty strings, the DN and the message. The number is signed, so the single octet FF reads as
  // -1.
  const Case cases[] = {
      {"success", octets("0A 01 00 04 00 04 00"),
       "m_code=Success (0), m_dn=, m_diagnosticMessage=", 0},
      {"invalid credentials with UTF-8 texts",
       ldap_test::resultElements(49, QStringLiteral("cn=Zo\u00eb"), QStringLiteral("n\u00e9in"))
           .toByteArray(),
       "m_code=InvalidCredentials (49), m_dn=cn=Zo\u00eb, m_diagnosticMessage=n\u00e9in", 49},
      {"referral after the texts ignored", octets("0A 01 0A 04 00 04 00 A3 03 04 01 78"),
       "m_code=Referral (10), m_dn=, m_diagnosticMessage=", 10},
      {"code 9 kept", octets("0A 01 09 04 00 04 00"),
       "m_code=Other (9), m_dn=, m_diagnosticMessage=", 9, {"Unexpected value: 9"}},
      {"code 15 kept", octets("0A 01 0F 04 00 04 00"),
       "m_code=Other (15), m_dn=, m_diagnosticMessage=", 15, {"Unexpected value: 15"}},
      {"code 81 kept", octets("0A 01 51 04 00 04 00"),
       "m_code=Other (81), m_dn=, m_diagnosticMessage=", 81, {"Unexpected value: 81"}},
      {"negative code kept", octets("0A 01 FF 04 00 04 00"),
       "m_code=Other (-1), m_dn=, m_diagnosticMessage=", -1, {"Unexpected value: -1"}},
      {"code as INTEGER", octets("02 01 00 04 00 04 00"), "null", 80, {"Wrong args."}},
      {"two elements", octets("0A 01 00 04 00"), "null", 80, {"Wrong args."}},
      {"diagnostic not a string", octets("0A 01 00 04 00 02 01 00"), "null", 80, {"Wrong args."}},
      {"no elements", QByteArray(), "null", 80, {"Wrong args."}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    Asn1ArgList args;
    // Each row has to decode as a list, even the empty one. The refusals under test come from the
    // conversion and not from the decoder.
    ASSERT_TRUE(Asn1ArgList::fromByteArray(c.elements, &args));
    LogCapture capture;
    const LdapResult result = asn1ArgsToLDAPResult(args);
    // A null result prints like Other (80), so it is named explicitly to keep the two apart.
    EXPECT_EQ(result.isNull() ? QStringLiteral("null") : result.toString(), c.expected);
    EXPECT_EQ(result.codeNumber(), c.codeNumber);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
    // Holds for the unlisted numbers only. For 9 the code's own number is 80, so the two differ
    // and the code must be Other; for 49 they agree and there is nothing more to check.
    if (!result.isNull() && c.codeNumber != result.code().toInt()) {
      EXPECT_EQ(result.code(), LdapResultCode::Other);
    }
  }
}

TEST(LdapResultTest, NullResultPrintsAsOther) {
  EXPECT_TRUE(LdapResult().isNull());
  EXPECT_EQ(LdapResult().toString(), "m_code=Other (80), m_dn=, m_diagnosticMessage=");
  EXPECT_EQ(LdapResult(), LdapResult());
  // A null result differs from a real Other with empty texts, although it prints the code Other
  // itself.
  EXPECT_NE(LdapResult(LdapResultCode::Other, QString(), QString()), LdapResult());
  // The received number takes part in the comparison, even when the code and the texts are equal.
  EXPECT_NE(LdapResult(55, LdapResultCode::Other, QString(), QString()),
            LdapResult(LdapResultCode::Other, QString(), QString()));
}

// The 39 members and nothing else: a number between them is refused with one line.
TEST(LdapResultTest, CodesAreTheListedNumbersOnly) {
  const QList<int> members = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13,
                              14, 16, 17, 18, 19, 20, 21, 32, 33, 34, 36, 48, 49,
                              50, 51, 52, 53, 54, 64, 65, 66, 67, 68, 69, 71, 80};
  // The range reaches past both ends of the list, so negative numbers and those above 80 are tried
  // along with the gaps.
  for (int number = -2; number <= 130; ++number) {
    SCOPED_TRACE(number);
    LogCapture capture;
    // The start value shows whether a refused number leaves the output untouched. The default,
    // Other, would not do, because a conversion that wrongly fell back to Other would go
    // unnoticed.
    LdapResultCode code = LdapResultCode::Busy;
    const bool member = members.contains(number);
    EXPECT_EQ(LdapResultCode::fromInt(number, &code), member);
    EXPECT_EQ(code.toInt(), member ? number : int(LdapResultCode::Busy));
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              member ? QStringList() : QStringList{QStringLiteral("Unexpected value: %1").arg(number)});
  }
  EXPECT_EQ(LdapResultCode(LdapResultCode::InvalidCredentials).toString(), "InvalidCredentials (49)");
  EXPECT_EQ(LdapResultCode(LdapResultCode::AffectsMultipleDSAs).name(), "AffectsMultipleDSAs");
  EXPECT_EQ(LdapResultCode(), LdapResultCode::Other);
}

}  // namespace
