/*
 * Checks that a field mapping gives the expected attribute names, prints them as text and survives
 * a trip through its byte form. The tests compare toString() with two fixed texts, then feed
 * hand-built bytes to fromByteArray() and look at both the resulting mapping and the critical
 * lines it logs. Reading starts from the empty mapping, so a key that is absent from the bytes
 * stays without a name.
 */
#include <gmock/gmock.h>

#include "DirectoryFieldMapping.h"
#include "HexBytes.h"
#include "LogCapture.h"

namespace {

using test_support::LogCapture;
using K = UserPropertyKey;

// Fields print in ascending key number, and a field without an attribute prints as a name followed
// by "=".
const char *const kDefaultText =
    "DirectoryFieldMapping[Title=, FirstName=givenName, MiddleName=initials, LastName=sn, "
    "Nickname=displayName, DateOfBirth=, JobTitle=title, JobDepartment=department, "
    "JobDescription=, PhoneNumbers=telephoneNumber, EmailAddresses=mail, SocialProfileUrls=, "
    "PostalAddresses=streetAddress, UserAvatar=thumbnailPhoto]";

const char *const kEmptyText =
    "DirectoryFieldMapping[Title=, FirstName=, MiddleName=, LastName=, Nickname=, DateOfBirth=, "
    "JobTitle=, JobDepartment=, JobDescription=, PhoneNumbers=, EmailAddresses=, "
    "SocialProfileUrls=, PostalAddresses=, UserAvatar=]";

TEST(DirectoryFieldMappingTest, BuiltInMappingPrintsAndRoundTrips) {
  const DirectoryFieldMapping &mapping = DirectoryFieldMapping::defaultMapping();
  EXPECT_EQ(mapping.toString(), kDefaultText);
  EXPECT_EQ(mapping.attributeName(K::FirstName), "givenName");
  // This key is not printed by the built-in mapping, while Title is printed with an empty name; a
  // lookup answers both with an empty string.
  EXPECT_EQ(mapping.attributeName(K::IsUserFromDirectoryServer), QString());
  EXPECT_EQ(mapping.attributeName(K::Title), QString());
  // The same address on a second call shows that the built-in mapping is one shared object, so
  // references to it can be kept.
  EXPECT_EQ(&DirectoryFieldMapping::defaultMapping(), &mapping);

  LogCapture capture;
  const DirectoryFieldMapping read = DirectoryFieldMapping::fromByteArray(mapping.toByteArray());
  EXPECT_EQ(read, mapping);
  EXPECT_EQ(read.toString(), kDefaultText);
  EXPECT_TRUE(capture.isEmpty());
}

TEST(DirectoryFieldMappingTest, ByteFormIsKeyAndNamePairsInKeyOrder) {
  // Starts with Int16 1 (Title), String "", then Int16 2 (FirstName), String "givenName".
  const QByteArray bytes = DirectoryFieldMapping::defaultMapping().toByteArray();
  EXPECT_TRUE(bytes.startsWith(hex("040100 1a00000000 040200 1a09000000") + "givenName"));
  // Key 0x11 is 17 (UserAvatar), the highest one, and 0x0e is the length 14 of its name.
  EXPECT_TRUE(bytes.endsWith(hex("041100 1a0e000000") + "thumbnailPhoto"));
  EXPECT_EQ(DirectoryFieldMapping().toString(), kEmptyText);
}

TEST(DirectoryFieldMappingTest, ReadsPairsOverTheEmptyMapping) {
  // A bad item discards what was already read: in "ends after a key" items 0 to 2 are fine, item 3
  // is absent, and FirstName=cn is lost with the rest. Key 15 prints between 13 and 17, and
  // unknown key 18 falls back to Undefined, which is 0 and so prints first.
  struct Case {
    const char *name;
    QByteArray bytes;
    QString expectedText;
    QStringList criticalLines;
  } cases[] = {
      {"empty bytes", {}, kEmptyText, {}},
      {"FirstName=cn", hex("040200 1a02000000") + "cn",
       QString(kEmptyText).replace("FirstName=,", "FirstName=cn,"), {}},
      {"ends after a key", hex("040200 1a02000000") + "cn" + hex("040300"), kEmptyText,
       {"Cannot read QString by index 3"}},
      {"key of another type", hex("0602000000 1a02000000") + "cn", kEmptyText,
       {"Cannot read qint16 by index 0"}},
      {"not an ArgList", hex("ff"), kEmptyText, {"Cannot create ArgList from QByteArray"}},
      {"unmappable key is kept", hex("040f00 1a01000000") + "x",
       QString(kEmptyText).replace("PostalAddresses=,",
                                   "PostalAddresses=, IsUserForcedToChangeItsPassword=x,"),
       {}},
      {"unexpected key goes under Undefined", hex("041200 1a01000000") + "y",
       QString(kEmptyText).replace("[", "[Undefined=y, "), {"Unexpected intValue: 18"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    const DirectoryFieldMapping read = DirectoryFieldMapping::fromByteArray(c.bytes);
    EXPECT_EQ(read.toString(), c.expectedText);
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }
  EXPECT_EQ(DirectoryFieldMapping::fromByteArray(hex("040200 1a02000000") + "cn")
                .attributeName(K::FirstName),
            "cn");
}

}  // namespace
