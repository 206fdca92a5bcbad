/*
 * Checks a user and its profile: the stored byte form, the text form, the display name, and
 * password hashing with verification. The profile tests assemble the expected bytes by hand from
 * small helpers, so the layout is pinned independently of the writer under test. The password
 * tests use digests computed by other tools, plus hashes made on the spot, and reject stored texts
 * that depart from the exact spelling. The iteration count for new hashes is shared state that one
 * test changes and puts back.
 */
#include <gmock/gmock.h>

#include <QRegularExpression>

#include "HexBytes.h"
#include "LogCapture.h"
#include "User.h"
#include "UserPictureProperties.h"
#include "UserProperties.h"

namespace {

using test_support::LogCapture;
using P = PermissionState;

// Low byte first: key 14 becomes 0e 00.
QByteArray le16(int value) {
  return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

QByteArray le32(qint32 value) {
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) {
    // The cast to unsigned makes the shift well defined for negative values too; -1 gives four ff
    // bytes.
    bytes += char((quint32(value) >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// One ArgMap pair written out by hand: Int16 key, then a ByteArray holding the one item.
QByteArray entry(int key, const QByteArray &item) {
  // The length covers the whole item with its own leading type byte. An empty string item has 5
  // bytes, so its entry carries the length 05 00 00 00.
  return hex("04") + le16(key) + hex("18") + le32(qint32(item.size())) + item;
}

// The length counts UTF-8 bytes and not characters, so Zoë is stored with length 4.
QByteArray stringItem(const QByteArray &utf8) {
  return hex("1a") + le32(qint32(utf8.size())) + utf8;
}
QByteArray int32Item(qint32 value) { return hex("06") + le32(value); }
QByteArray emptyStringListItem() { return hex("1b00000000"); }
QByteArray boolItem(bool value) { return value ? hex("0101") : hex("0100"); }
// Has the layout of a string item under another type byte. It is used to nest one complete map
// inside another.
QByteArray byteArrayItem(const QByteArray &bytes) {
  return hex("18") + le32(qint32(bytes.size())) + bytes;
}

// The seven Inherited permission flags as stored.
QByteArray inheritedPermissionsBlob() {
  QByteArray bytes;
  // Each entry takes 10 bytes: 3 for the key, 5 for the type and length, and 2 for the flag. The
  // seven keys make 70 bytes.
  for (int key = 1; key <= 7; ++key) {
    bytes += entry(key, hex("0202"));
  }
  return bytes;
}

// Keys must appear in ascending order, since the result is compared byte for byte. The loops
// follow the runs of equal types: strings, the date, strings again, then string lists.
QByteArray defaultProfileBlob() {
  QByteArray bytes;
  for (int key = 1; key <= 5; ++key) {
    bytes += entry(key, stringItem(""));
  }
  // An unset date of birth is stored as -1.
  bytes += entry(6, int32Item(-1));
  for (int key = 7; key <= 9; ++key) {
    bytes += entry(key, stringItem(""));
  }
  for (int key = 10; key <= 13; ++key) {
    bytes += entry(key, emptyStringListItem());
  }
  // The permissions are a map of their own with keys starting again at 1, wrapped as a single byte
  // array under key 14.
  bytes += entry(14, byteArrayItem(inheritedPermissionsBlob()));
  bytes += entry(15, boolItem(false));
  bytes += entry(16, boolItem(false));
  return bytes;
}

// Uses a name outside ASCII, a leap day, and a list with two entries, so the round trip covers
// multi-byte text and more than single values.
UserProperties fullProfile() {
  UserProperties p;
  p.m_title = "Dr.";
  p.m_firstName = "Zoë";
  p.m_middleName = "M";
  p.m_lastName = "Lee";
  p.m_nickname = "zl";
  p.m_dateOfBirth = QDate(1980, 2, 29);
  p.m_jobTitle = "Engineer";
  p.m_jobDepartment = "R&D";
  p.m_jobDescription = "Builds things";
  p.m_phoneNumbers = {"+1 555 0100", "+1 555 0101"};
  p.m_emailAddresses = {"zoe@example.org"};
  p.m_socialProfileUrls = {"https://example.org/zl"};
  p.m_postalAddresses = {"1 Main St"};
  p.m_personalGlobalPermissions.m_canChangePassword = P::Denied;
  p.m_personalGlobalPermissions.m_uiCanSeeTaskBoard = P::Granted;
  p.m_isUserForcedToChangeItsPassword = true;
  p.m_isUserFromDirectoryServer = true;
  return p;
}

// The text has 11 characters but 15 bytes in UTF-8, so hashing it in another encoding would not
// give the digests below.
const QString kVectorPassword = QStringLiteral("Pässwörd €1");
// PBKDF2-HMAC-SHA-256 of the UTF-8 bytes, salt 00..0f, 1000 iterations (Python hashlib).
const QString kVectorHash =
    QStringLiteral("$pbkdf2-sha256$i=1000$AAECAwQFBgcICQoLDA0ODw$"
                   "JO8yef1QQgo/mHzFNxRl7aA2JzQWzCrukmhBzIeOOKM");

TEST(UserPropertiesTest, DefaultBlobHoldsKeys1To16InOrder) {
  // Writing and reading are checked separately against the bytes built by hand; a round trip alone
  // would also pass if both sides shared the same mistake.
  EXPECT_EQ(UserProperties().toByteArray(), defaultProfileBlob());
  EXPECT_EQ(UserProperties::fromByteArray(defaultProfileBlob()), UserProperties());
}

TEST(UserPropertiesTest, DateOfBirthIsStoredAsItsJulianDay) {
  UserProperties p;
  p.m_dateOfBirth = QDate(2000, 1, 1);
  const QByteArray blob = p.toByteArray();
  // 2451545 is the Julian day of 1 January 2000. The entry sits in the middle of the blob, hence
  // the search for its bytes.
  EXPECT_TRUE(blob.contains(entry(6, int32Item(2451545))));
  EXPECT_EQ(UserProperties::fromByteArray(blob).m_dateOfBirth, QDate(2000, 1, 1));
}

// A value that is missing or has the wrong type leaves its field at the default, and an unknown
// key is ignored. Of these cases only the unreadable permissions log a critical line; the others
// pass silently.
TEST(UserPropertiesTest, ReadsLeniently) {
  UserProperties wrongTypes;
  struct Case {
    const char *name;
    QByteArray bytes;
    UserProperties expected;
    QStringList criticalLines;
  } cases[] = {
      {"empty bytes", {}, UserProperties(), {}},
      {"not an ArgMap", hex("0101"), UserProperties(), {}},
      {"key 1 as Int32, key 6 as String", entry(1, int32Item(5)) + entry(6, stringItem("x")),
       UserProperties(), {}},
      {"unreadable permissions", entry(14, byteArrayItem(hex("0101"))), UserProperties(),
       {"ArgMap::fromByteArray failed"}},
      {"unknown key", entry(99, stringItem("x")), UserProperties(), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case, so that a line logged by one case is not counted for the next.
    LogCapture capture;
    const UserProperties read = UserProperties::fromByteArray(c.bytes);
    EXPECT_EQ(read, c.expected);
    EXPECT_FALSE(read.m_dateOfBirth.isValid());
    EXPECT_EQ(capture.texts(QtCriticalMsg), c.criticalLines);
  }

  UserProperties onlyName;
  onlyName.m_firstName = "Ann";
  // A blob with just key 2 is enough: the first name is set and the other fields keep their
  // defaults.
  EXPECT_EQ(UserProperties::fromByteArray(entry(2, stringItem("Ann"))), onlyName);
}

TEST(UserPropertiesTest, FullProfileRoundTrips) {
  const UserProperties p = fullProfile();
  EXPECT_EQ(UserProperties::fromByteArray(p.toByteArray()), p);
  // Comparing the rewritten bytes as well shows that a read profile is stored again without any
  // change.
  EXPECT_EQ(UserProperties::fromByteArray(p.toByteArray()).toByteArray(), p.toByteArray());
}

TEST(UserPropertiesTest, EmailAddressHelpers) {
  UserProperties p;
  EXPECT_EQ(p.firstEmailAddress(), QString());
  // Even a null address is stored, as a list with one element. The helper then returns a null
  // string just as for an empty list, so only the list itself shows the difference.
  p.setEmailAddress(QString());
  EXPECT_EQ(p.m_emailAddresses, QStringList{QString()});
  EXPECT_EQ(p.firstEmailAddress(), QString());
  p.m_emailAddresses = {"a@x", "b@x"};
  EXPECT_EQ(p.firstEmailAddress(), "a@x");
  // Setting an address replaces the whole list: both a@x and b@x are gone afterwards.
  p.setEmailAddress("c@x");
  EXPECT_EQ(p.m_emailAddresses, QStringList{"c@x"});
}

TEST(UserPropertiesTest, TextForm) {
  const QString inherited =
      "GlobalPermissions[m_canCreatePrivateRoom.name()=Inherited, "
      "m_canCreatePublicRoom.name()=Inherited, "
      "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Inherited, "
      "m_canChangePassword.name()=Inherited, m_uiCanSeeTaskBoard.name()=Inherited, "
      "m_uiCanSeeMeetingBoard.name()=Inherited, m_canRenewWebApiAccessToken.name()=Inherited]";
  // An invalid date prints as nothing, and lists stand in braces even when empty.
  EXPECT_EQ(UserProperties().toString(),
            "UserProperties[m_title=, m_firstName=, m_middleName=, m_lastName=, m_nickname=, "
            "m_dateOfBirth=, m_jobTitle=, m_jobDepartment=, m_jobDescription=, "
            "m_phoneNumbers={}, m_emailAddresses={}, m_socialProfileUrls={}, "
            "m_postalAddresses={}, m_personalGlobalPermissions=" +
                inherited +
                ", m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false]");
  UserProperties p;
  p.m_dateOfBirth = QDate(2000, 1, 1);
  p.m_phoneNumbers = {"a", "b"};
  // Only the fragments that differ from the default form are checked, because the full form is
  // compared above.
  EXPECT_THAT(p.toString().toStdString(), testing::HasSubstr("m_dateOfBirth=Sat Jan 1 2000, "));
  EXPECT_THAT(p.toString().toStdString(), testing::HasSubstr("m_phoneNumbers={a, b}, "));
  EXPECT_EQ(UserPictureProperties().toString(), "UserPictureProperties[]");
}

TEST(UserTest, NullUserAndValueConstructor) {
  const User null;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null.userId(), 0);
  EXPECT_EQ(null.status(), UserStatus::Active);
  EXPECT_EQ(null.properties(), UserProperties());
  EXPECT_EQ(null.toString(), "User[Null]");
  EXPECT_EQ(null, User());

  const User user(7, "ann", "hash", UserStatus::Suspended, true, fullProfile(), 1, 2);
  EXPECT_FALSE(user.isNull());
  EXPECT_EQ(user.userId(), 7);
  EXPECT_EQ(user.userName(), "ann");
  EXPECT_EQ(user.passwordHash(), "hash");
  EXPECT_EQ(user.status(), UserStatus::Suspended);
  EXPECT_TRUE(user.isAdmin());
  EXPECT_EQ(user.properties(), fullProfile());
  EXPECT_EQ(user.createdUtcMillis(), 1);
  EXPECT_EQ(user.lastModifiedUtcMillis(), 2);
  User copy = user;
  EXPECT_EQ(copy, user);
  // Only the hash differs, so equality takes it into account even though the text form leaves it
  // out.
  copy = User(7, "ann", "other", UserStatus::Suspended, true, fullProfile(), 1, 2);
  EXPECT_FALSE(copy == user);
}

TEST(UserTest, TextFormNeverShowsThePasswordHash) {
  // A real hash is used so that the checks below look for a text of the true form and length.
  const QString hash = User::passwordHashFromPassword("secret");
  const User user(7, "ann", hash, UserStatus::Active, false, UserProperties(), 10, 20);
  EXPECT_EQ(user.toString(), "User[m_userId=7, m_userName=ann, m_status.name()=Active, "
                             "m_isAdmin=false, m_properties=" +
                                 UserProperties().toString() +
                                 ", m_createdUtcMillis=10, m_lastModifiedUtcMillis=20]");
  EXPECT_FALSE(user.toString().contains(hash));
  EXPECT_FALSE(user.toString().contains("m_passwordHash"));
  // Not even the length may show. It is above 80, so the id 7 and the times 10 and 20 cannot
  // produce it by chance.
  EXPECT_FALSE(user.toString().contains(QString::number(hash.size())));
}

// The trimmed nickname comes first, then the trimmed first and last names joined by one space,
// with an empty part left out. The user name is the last resort and is returned untrimmed, as the
// last row shows. There the nickname is a single ideographic space, which counts as blank like an
// ordinary one.
TEST(UserTest, DisplayName) {
  struct Case {
    const char *nickname;
    const char *firstName;
    const char *lastName;
    const char *userName;
    const char *expected;
  } cases[] = {
      {"  Kim  ", "Ann", "Lee", "kim1", "Kim"},
      {"", "Ann", "  ", "ann1", "Ann"},
      {"", "Ann", "Lee", "ann1", "Ann Lee"},
      {" ", " Ann ", " Lee ", "ann1", "Ann Lee"},
      {"", "", "Lee", "lee1", "Lee"},
      {"", "", "", "login", "login"},
      {"", "", "", "", ""},
      {"\u3000", "", "", " spaced ", " spaced "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected);
    UserProperties p;
    p.m_nickname = QString::fromUtf8(c.nickname);
    p.m_firstName = QString::fromUtf8(c.firstName);
    p.m_lastName = QString::fromUtf8(c.lastName);
    const User user(1, QString::fromUtf8(c.userName), {}, UserStatus::Active, false, p, 0, 0);
    EXPECT_EQ(user.displayName(), QString::fromUtf8(c.expected));
  }
}

TEST(PasswordHashTest, NewHashesAreSaltedPhcTextsThatVerify) {
  const QString first = User::passwordHashFromPassword(kVectorPassword);
  const QString second = User::passwordHashFromPassword(kVectorPassword);
  // Without padding, 16 salt bytes take 22 Base64 digits and 32 key bytes take 43. The count is
  // the one currently in force, which tests can lower.
  const QRegularExpression form(
      QStringLiteral("^\\$pbkdf2-sha256\\$i=%1\\$[A-Za-z0-9+/]{22}\\$[A-Za-z0-9+/]{43}$")
          .arg(User::passwordHashIterationCount()));
  EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
  // The same password gives two different texts because each gets its own salt, which is why
  // stored hashes are verified and not compared.
  EXPECT_NE(first, second);
  EXPECT_TRUE(User::verifyPassword(kVectorPassword, first));
  EXPECT_TRUE(User::verifyPassword(kVectorPassword, second));
  EXPECT_FALSE(User::verifyPassword("Pässwörd €2", first));

  // An empty password is hashed like any other and matches only an empty one, not a space.
  const QString empty = User::passwordHashFromPassword(QString());
  EXPECT_TRUE(User::verifyPassword(QString(), empty));
  EXPECT_FALSE(User::verifyPassword(" ", empty));
}

TEST(PasswordHashTest, AHashNobodyKnowsHasTheSaltedFormAndNeedsNoDerivation) {
  // The counter is read as a starting value because other tests in the same run may have raised it
  // already.
  const quint64 derivationsBefore = User::passwordHashDerivationCount();
  const QString first = User::passwordHashNobodyKnows();
  const QString second = User::passwordHashNobodyKnows();
  EXPECT_EQ(User::passwordHashDerivationCount(), derivationsBefore);
  // Here the count is the full constant, not the adjustable one: the text is made without deriving
  // a key, so a high count costs nothing at this point.
  const QRegularExpression form(
      QStringLiteral("^\\$pbkdf2-sha256\\$i=%1\\$[A-Za-z0-9+/]{22}\\$[A-Za-z0-9+/]{43}$")
          .arg(User::kPasswordHashIterationCount));
  EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
  EXPECT_NE(first, second);
  // Salt and key are both random: neither repeats between texts.
  EXPECT_NE(first.section('$', 3, 3), second.section('$', 3, 3));
  // The text starts with the separator, so section 0 is empty and the parts follow as algorithm 1,
  // count 2, salt 3 and key 4.
  EXPECT_NE(first.section('$', 4, 4), second.section('$', 4, 4));
  // The stored text itself is tried as a password as well.
  for (const QString &password : {QString(), QStringLiteral("password"), first}) {
    EXPECT_FALSE(User::verifyPassword(password, first));
  }
  // Each of the three failed checks runs one full derivation, so such a hash is not answered
  // faster than a real one.
  EXPECT_EQ(User::passwordHashDerivationCount(), derivationsBefore + 3);
}

TEST(PasswordHashTest, FixedVectorMatchesAnIndependentPbkdf2) {
  EXPECT_TRUE(User::verifyPassword(kVectorPassword, kVectorHash));
  // Has a plain a in place of ä; a single changed letter must be enough to fail.
  EXPECT_FALSE(User::verifyPassword("Passwörd €1", kVectorHash));
  EXPECT_FALSE(User::verifyPassword(QString(), kVectorHash));
  // Empty password, salt "saltsaltsaltsalt", one iteration (Python hashlib).
  EXPECT_TRUE(User::verifyPassword(
      QString(), "$pbkdf2-sha256$i=1$c2FsdHNhbHRzYWx0c2FsdA$"
                 "OFOyJWYpjsxG0FkD6pKNrUTebPCE0IC196NtgGwt3KE"));
}

// New hashes get today's strength; which stored ones a login replaces.
TEST(PasswordHashTest, HashesWithFewerIterationsThanNewOnesAreWeaker) {
  // Today's strength; the tests run with a lower count, here one above the older hash's.
  EXPECT_EQ(User::kPasswordHashIterationCount, 600000);
  // Kept for the last line of the test, as the count is static and would otherwise carry over into
  // later tests.
  const int lowered = User::passwordHashIterationCount();
  // The value lies between the 80,000 iterations of the older hash and the 2,000,000 of the strong
  // row, so both sides of the comparison occur.
  User::setPasswordHashIterationCountForTests(100000);
  // "correct horse", salt 00..0f, 80,000 iterations (Python hashlib).
  const QString older = QStringLiteral(
      "$pbkdf2-sha256$i=80000$AAECAwQFBgcICQoLDA0ODw$3y0GvAovu0Fg/kWvragNaeYA0+GpZMAlFq+adKVVVBA");
  // Verification uses the count written in the stored text, so 80,000 works although new hashes
  // now use 100,000.
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("correct horse"), older));
  const struct {
    QString stored;
    bool isWeaker;
  } rows[] = {
      {older, true},
      {kVectorHash, true},
      {User::passwordHashFromPassword(QStringLiteral("x")), false},
      {QStringLiteral("$pbkdf2-sha256$i=2000000$AAECAwQFBgcICQoLDA0ODw$"
                      "3y0GvAovu0Fg/kWvragNaeYA0+GpZMAlFq+adKVVVBA"),
       false},
      // The old digest form stays as it came; damaged and empty texts are no hashes.
      {QStringLiteral("1a38d08d37d400839116e652ab100d14afe57d35"), false},
      {QStringLiteral("$pbkdf2-sha256$i=80000$AAECAwQFBgcICQoLDA0ODw$3y0G"), false},
      {QString(), false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.stored.toStdString());
    // Only the count is judged, against the current 100,000: 80,000 and 1,000 are weaker, while an
    // equal or higher count is not. The row with 2,000,000 reuses the key of another hash, which
    // does not matter as no password is checked here.
    EXPECT_EQ(User::isPasswordHashWeakerThanNew(row.stored), row.isWeaker);
  }
  // The hash an unknown user name is checked against costs what a real one costs.
  const QString dummy = User::dummyPasswordHash();
  EXPECT_TRUE(dummy.startsWith(
      QStringLiteral("$pbkdf2-sha256$i=%1$").arg(User::passwordHashIterationCount())));
  // A repeated call returns the identical text, so it is not salted afresh each time.
  EXPECT_EQ(User::dummyPasswordHash(), dummy);
  EXPECT_FALSE(User::isPasswordHashWeakerThanNew(dummy));
  // The checks above are EXPECT and not ASSERT, so a failing one does not return before the count
  // is restored.
  User::setPasswordHashIterationCountForTests(lowered);
}

// An old digest is accepted only as exactly 40 lower-case hex digits. Upper case, one digit too
// few and a trailing space all fail, even with the right password.
TEST(PasswordHashTest, OldSha1DigestsVerifyOnlyInLowerCase) {
  // SHA-1 of the UTF-8 bytes (sha1sum).
  EXPECT_TRUE(User::verifyPassword("secret", "e53e230f35ee1f058832fec639bce320e95a6ebf"));
  // The same password as in the PBKDF2 vector, so both hash forms are shown to work on its UTF-8
  // bytes.
  EXPECT_TRUE(User::verifyPassword(kVectorPassword, "1a38d08d37d400839116e652ab100d14afe57d35"));
  EXPECT_FALSE(User::verifyPassword("secret", "E5937D08C6B48E1212D1437483308CBA6F117DF9"));
  EXPECT_FALSE(User::verifyPassword("secreT", "e53e230f35ee1f058832fec639bce320e95a6ebf"));
  EXPECT_FALSE(User::verifyPassword("secret", "e5e4cfd3476cd89134841aabb9f7b037985a701"));
  EXPECT_FALSE(User::verifyPassword("secret", "e53e230f35ee1f058832fec639bce320e95a6ebf "));
}

TEST(PasswordHashTest, MalformedStoredTextsNeverVerify) {
  const QString salt = "AAECAwQFBgcICQoLDA0ODw";
  const QString key = "JO8yef1QQgo/mHzFNxRl7aA2JzQWzCrukmhBzIeOOKM";
  // Joins the parts without checking them, so a case can spoil one part and leave the others
  // valid.
  const auto salted = [&](const QString &algorithm, const QString &count, const QString &s,
                          const QString &k) {
    return "$" + algorithm + "$" + count + "$" + s + "$" + k;
  };
  const QString alg = "pbkdf2-sha256";
  const QString good = salted(alg, "i=1000", salt, key);
  // Shows that the unspoiled parts form the known good hash; without this, the cases below could
  // fail for an unrelated reason.
  ASSERT_EQ(good, kVectorHash);
  // The password is right in each case, so a lenient parser would let several of them through. The
  // count 4294968296 is 2^32 + 1000 and would shrink to the valid 1000 in 32 bits. A plus sign, a
  // leading zero or Base64 padding would also mean the same value. The changed last digit works
  // alike: 43 digits carry 258 bits for a 256-bit key, and N differs from M only in the two spare
  // bits.
  const QString cases[] = {
      QString(),
      "$",
      salted("pbkdf2-sha1", "i=1000", salt, key),
      salted("PBKDF2-SHA256", "i=1000", salt, key),
      salted(alg, "1000", salt, key),
      salted(alg, "i=", salt, key),
      salted(alg, "i=0", salt, key),
      salted(alg, "i=-1000", salt, key),
      salted(alg, "i=+1000", salt, key),
      salted(alg, "i=01000", salt, key),
      salted(alg, "i=1000x", salt, key),
      salted(alg, "i=1e3", salt, key),
      salted(alg, "i=10000001", salt, key),
      salted(alg, "i=4294968296", salt, key),
      salted(alg, "i=1000", "", key),
      salted(alg, "i=1000", salt + "==", key),
      salted(alg, "i=1000", "AAECAwQFBgcICQoLDA0OD!", key),
      salted(alg, "i=1000", "AAECAwQFBgcICQoLDA0OD", key),
      salted(alg, "i=1000", salt, key + "="),
      salted(alg, "i=1000", salt, key.left(42)),
      salted(alg, "i=1000", salt, key.left(40)),
      salted(alg, "i=1000", salt, key + "AAAA"),
      // The last digit's unused low bits set: decodes to the same key, but is not its spelling.
      salted(alg, "i=1000", salt, key.left(42) + "N"),
      good + "$",
      good.mid(1),
      " " + good,
      good + " ",
  };
  for (const QString &stored : cases) {
    SCOPED_TRACE(stored.toStdString());
    EXPECT_FALSE(User::verifyPassword(kVectorPassword, stored));
  }
}

}  // namespace
