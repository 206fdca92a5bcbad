/*
 * Runs the same checks over a dozen enum wrapper classes by describing each as a row of plain
 * ints, names and callbacks. makeCase() hides the class behind those callbacks, allCases() lists
 * the rows, and the general tests loop over them for conversion, fallback, logging and value
 * lists. Two ways into a class matter: fromInt() replaces an unlisted number with a fallback,
 * while a direct cast keeps it as stored. Separate tests cover the rules of UserStatus and
 * PermissionState.
 */
#include <gmock/gmock.h>

#include <climits>
#include <functional>

#include "AttachmentState.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "LocalDataItemDataType.h"
#include "LogCapture.h"
#include "PermissionState.h"
#include "RoomType.h"
#include "ServerPropertyType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"
#include "UserPropertyKey.h"
#include "UserStatus.h"

namespace {

using test_support::LogCapture;

struct Member {
  int number;
  const char *name;
};

// One enum class seen through ints, so a single test can walk all of them.
struct EnumCase {
  const char *className;
  std::function<int(int)> fromIntNumber;
  std::function<QString(int)> fromIntName;
  // name() of a value holding the number as stored, whether or not it is a member.
  std::function<QString(int)> storedName;
  std::function<QList<int>()> allValues;  // empty when the class has none
  QList<Member> members;
  // The number that fromInt() must return for an unlisted input; it has to be one of the members.
  int fallback;
  // Start of the line fromInt() logs for an unlisted number; the wording differs between classes.
  const char *fromIntWord;
  // Numbers that are not members, used both as extra input for fromInt() and as raw stored values.
  QList<int> storedNonMembers;
};

// Turns a class's own value list into ints so that it can be compared with the member table; E
// needs a toInt().
template <typename E>
QList<int> numbersOf(const QList<E> &values) {
  QList<int> numbers;
  for (const E &value : values) {
    numbers.append(value.toInt());
  }
  return numbers;
}

// The lambdas capture nothing and are bound to E alone. The third casts the number straight to the
// stored type, bypassing the check in fromInt(), which is how a value outside the members comes
// about. When no allValues is given, a lambda returning an empty list takes its place, because
// calling an empty std::function would throw.
template <typename E>
EnumCase makeCase(const char *className, QList<Member> members, int fallback, const char *word,
                  QList<int> storedNonMembers, std::function<QList<int>()> allValues = {}) {
  return EnumCase{className,
                  [](int n) { return E::fromInt(n).toInt(); },
                  [](int n) { return E::fromInt(n).name(); },
                  [](int n) { return E(static_cast<typename E::Value>(n)).name(); },
                  allValues ? allValues : [] { return QList<int>(); },
                  members,
                  fallback,
                  word,
                  storedNonMembers};
}

const char *const kIntValue = "Unexpected intValue:";
const char *const kValue = "Unexpected value:";

// Members must be listed in ascending order, since the value list test compares sequences.
// Numbering has gaps, such as 6 in IssueStatus and 5 in ServerPropertyType, and these gaps are
// used as non-members. The fallback is not simply the lowest number: UserStatus falls back to 1
// (Suspended) and TextMessagePriority to 3 (Normal). A new enum member needs an entry here, or its
// number may still be tested as unlisted.
QList<EnumCase> allCases() {
  return {
      makeCase<UserStatus>("UserStatus", {{0, "Active"}, {1, "Suspended"},
                                          {2, "DeletionInProgress"}},
                           1, kIntValue, {9, -1},
                           [] { return numbersOf(UserStatus::allValues()); }),
      makeCase<PermissionState>("PermissionState", {{0, "Denied"}, {1, "Granted"},
                                                    {2, "Inherited"}},
                                2, kIntValue, {3, -128},
                                [] { return numbersOf(PermissionState::allValues()); }),
      makeCase<TextMarkupType>("TextMarkupType", {{1, "TextPlain"}, {2, "TextHtml"},
                                                  {3, "TextMarkdown"}, {4, "TextCode"},
                                                  {5, "TextLatex"}},
                               1, kValue, {0, 6}),
      makeCase<TextMessagePriority>("TextMessagePriority",
                                    {{0, "Blocker"}, {1, "Critical"}, {2, "High"}, {3, "Normal"},
                                     {4, "Low"}, {5, "Trivial"}},
                                    3, kValue, {6, 127}),
      makeCase<TextMessageType>("TextMessageType", {{0, "Regular"}, {256, "Issue"},
                                                    {512, "Meeting"}},
                                0, kValue, {1, -256}),
      makeCase<IssueType>("IssueType", {{1, "Task"}, {2, "Subtask"}, {3, "Bug"}, {4, "Epic"},
                                        {5, "Story"}, {6, "FeatureRequest"},
                                        {7, "MergeRequest"}},
                          1, kValue, {0, 8}, [] { return numbersOf(IssueType::allValues()); }),
      makeCase<IssueStatus>("IssueStatus", {{1, "Backlog"}, {2, "ToDo"}, {3, "InProgress"},
                                            {4, "ToVerify"}, {5, "Done"}, {7, "Declined"}},
                            1, kValue, {6, 0}, [] { return numbersOf(IssueStatus::allValues()); }),
      makeCase<RoomType>("RoomType", {{0, "Private"}, {1, "Public"}}, 0, kValue, {2, -1},
                         [] { return numbersOf(RoomType::allValues()); }),
      makeCase<AttachmentState>(
          "AttachmentState",
          {{1, "Initial"},
           {5, "ChecksumCalculationOnClientSideInProgress"},
           {7, "ChecksumCalculationOnClientSideFailed"},
           {8, "UploadFromClientToServerInProgress"},
           {9, "UploadFromClientToServerFailed"},
           {12, "ChecksumVerificationOnServerSideInProgress"},
           {13, "ChecksumVerificationOnServerSideMismatch"},
           {14, "ChecksumVerificationOnServerSideFailed"},
           {15, "ReadyForDownloadFromServerToClient"}},
          1, kIntValue, {2, 16}),
      makeCase<LocalDataItemDataType>("LocalDataItemDataType",
                                      {{0, "Undefined"}, {1, "TextMessagesReadTimestamps"},
                                       {2, "StorageCache"}},
                                      0, kValue, {3, -1}),
      makeCase<ServerPropertyType>("ServerPropertyType",
                                   {{0, "Undefined"},
                                    {1, "BasicGlobalPermissions"},
                                    {2, "WebApiAccessTokens"},
                                    {3, "BasicPublicRoomPermissions"},
                                    {4, "BasicPrivateRoomPermissions"},
                                    {7, "ServerPushNotificationOptions"},
                                    {8, "DirectoryServerOptions"},
                                    {9, "SmtpServerOptions"},
                                    {10, "UserSelfRegistrationOptions"},
                                    {11, "ServerId"},
                                    {12, "SelfSignedSslCertificateOptions"},
                                    {13, "WebClientOptions"}},
                                   0, kValue, {5, 14}),
      makeCase<UserPropertyKey>("UserPropertyKey",
                                {{0, "Undefined"},
                                 {1, "Title"},
                                 {2, "FirstName"},
                                 {3, "MiddleName"},
                                 {4, "LastName"},
                                 {5, "Nickname"},
                                 {6, "DateOfBirth"},
                                 {7, "JobTitle"},
                                 {8, "JobDepartment"},
                                 {9, "JobDescription"},
                                 {10, "PhoneNumbers"},
                                 {11, "EmailAddresses"},
                                 {12, "SocialProfileUrls"},
                                 {13, "PostalAddresses"},
                                 {14, "PersonalGlobalPermissions"},
                                 {15, "IsUserForcedToChangeItsPassword"},
                                 {16, "IsUserFromDirectoryServer"},
                                 {17, "UserAvatar"}},
                                0, kIntValue, {18, -1},
                                [] { return numbersOf(UserPropertyKey::allValues()); }),
  };
}

bool isMember(const EnumCase &c, int number) {
  for (const Member &member : c.members) {
    if (member.number == number) {
      return true;
    }
  }
  return false;
}

TEST(EnumClassesTest, MembersRoundTripWithTheirExactNamesAndNoLog) {
  for (const EnumCase &c : allCases()) {
    SCOPED_TRACE(c.className);
    // A fresh capture for each class, so that a stray line is reported under the class that logged
    // it.
    LogCapture capture;
    for (const Member &member : c.members) {
      SCOPED_TRACE(member.number);
      EXPECT_EQ(c.fromIntNumber(member.number), member.number);
      EXPECT_EQ(c.fromIntName(member.number), QString::fromLatin1(member.name));
    }
    // The logged lines are added to the failure message, because the capture alone would only say
    // that something was logged.
    EXPECT_TRUE(capture.isEmpty()) << capture.texts().join(u'\n').toStdString();
  }
}

TEST(EnumClassesTest, UnlistedNumbersGiveTheFallbackAfterOneCriticalLine) {
  for (const EnumCase &c : allCases()) {
    SCOPED_TRACE(c.className);
    // Whole ints are compared before any narrowing: 256 is not 0, 65536 + 256 is not 256.
    QList<int> unlisted = {-1, 256, 257, 65536, 65536 + 256, INT_MIN, INT_MAX};
    // The general list probes the int limits and narrowing; each class adds numbers close to its
    // own members.
    unlisted += c.storedNonMembers;
    for (const int number : unlisted) {
      // A number in the shared list can be a real member: 256 is Issue in TextMessageType, but
      // unlisted in the other classes.
      if (isMember(c, number)) {
        continue;
      }
      SCOPED_TRACE(number);
      LogCapture capture;
      EXPECT_EQ(c.fromIntNumber(number), c.fallback);
      // The line carries the number as passed in, before any narrowing, for example "Unexpected
      // intValue: 65536" for UserStatus.
      const QString line =
          QStringLiteral("%1 %2").arg(QLatin1StringView(c.fromIntWord)).arg(number);
      // Comparing texts of any severity rules out additional lines; the next check then proves
      // that this one line is critical.
      EXPECT_EQ(capture.texts(), QStringList{line});
      EXPECT_EQ(capture.texts(QtCriticalMsg).size(), 1);
      EXPECT_EQ(capture.messages().first().category, QStringLiteral("default"));
    }
  }
}

TEST(EnumClassesTest, StoredNonMemberIsNamedByItsDecimalNumberAfterALogLine) {
  for (const EnumCase &c : allCases()) {
    SCOPED_TRACE(c.className);
    for (const int number : c.storedNonMembers) {
      // A one-byte class cannot hold numbers outside this range, and the cast would turn them into
      // other values. In the present table this skips -256 of TextMessageType.
      if (number < -128 || number > 127) {
        continue;
      }
      SCOPED_TRACE(number);
      LogCapture capture;
      // Unlike fromInt(), name() does not switch to the fallback: a stored 9 in UserStatus is
      // named "9", so the odd number stays visible.
      EXPECT_EQ(c.storedName(number), QString::number(number));
      EXPECT_EQ(capture.texts(QtCriticalMsg),
                QStringList{QStringLiteral("Unexpected m_value: \"%1\"").arg(number)});
    }
  }
}

TEST(EnumClassesTest, AllValuesHoldEveryMemberOnceAscendingAndAreBuiltOnce) {
  int classesWithList = 0;
  for (const EnumCase &c : allCases()) {
    SCOPED_TRACE(c.className);
    const QList<int> values = c.allValues();
    // An empty list marks a class that has no allValues().
    if (values.isEmpty()) {
      continue;
    }
    ++classesWithList;
    QList<int> expected;
    for (const Member &member : c.members) {
      expected.append(member.number);
    }
    // One comparison covers completeness, order and duplicates. Undefined counts as a member, so
    // the list of UserPropertyKey starts with 0.
    EXPECT_EQ(values, expected);
  }
  // A class whose list became empty by mistake would be skipped above; this count catches it. The
  // six are UserStatus, PermissionState, IssueType, IssueStatus, RoomType and UserPropertyKey.
  // Adjust the number when another row gets a list.
  EXPECT_EQ(classesWithList, 6);
  // Equal addresses mean both calls return the same list object instead of building a new one.
  EXPECT_EQ(&IssueStatus::allValues(), &IssueStatus::allValues());
  EXPECT_FALSE(IssueStatus::allValues().contains(IssueStatus(static_cast<IssueStatus::Value>(6))));
}

TEST(EnumClassesTest, EnumValuesKeepTheirStoredWidth) {
  // These are checked at compile time. A wrapper must be no larger than its number, so adding a
  // field or a virtual method to one of these classes would break the build. TextMessageType needs
  // two bytes because its members 256 and 512 do not fit in one.
  static_assert(sizeof(UserStatus) == 1);
  static_assert(sizeof(PermissionState) == 1);
  static_assert(sizeof(TextMessageType) == 2);
  static_assert(sizeof(UserPropertyKey) == 2);
  // A stored byte of 0xFF is the signed number -1.
  EXPECT_EQ(UserStatus(static_cast<UserStatus::Value>(static_cast<qint8>(0xFF))).toInt(), -1);
}

TEST(UserStatusTest, TransitionTable) {
  using S = UserStatus;
  // The rows cover the nine pairs of three states. Staying in the same state is not a transition,
  // and a deletion in progress cannot go straight back to Active: it has to pass through Suspended
  // first.
  struct Row {
    S::Value current;
    S::Value next;
    bool allowed;
  } rows[] = {
      {S::Active, S::Active, false},
      {S::Active, S::Suspended, true},
      {S::Active, S::DeletionInProgress, true},
      {S::Suspended, S::Active, true},
      {S::Suspended, S::Suspended, false},
      {S::Suspended, S::DeletionInProgress, true},
      {S::DeletionInProgress, S::Active, false},
      {S::DeletionInProgress, S::Suspended, true},
      {S::DeletionInProgress, S::DeletionInProgress, false},
  };
  // One capture spans the whole table, because a refused transition between listed states is a
  // normal answer and logs nothing.
  LogCapture capture;
  for (const Row &row : rows) {
    SCOPED_TRACE((S(row.current).name() + " -> " + S(row.next).name()).toStdString());
    EXPECT_EQ(S(row.current).isTransitionAllowed(row.next), row.allowed);
  }
  EXPECT_TRUE(capture.isEmpty());
}

TEST(UserStatusTest, UnlistedNewValueOrStoredValueIsRefused) {
  LogCapture capture;
  // The new value is checked as well as the current one: 7 is not a member, so it is refused and
  // logged even though Suspended may change to both other states.
  EXPECT_FALSE(UserStatus(UserStatus::Suspended)
                   .isTransitionAllowed(static_cast<UserStatus::Value>(7)));
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"Unexpected newValue: 7"});
  capture.clear();
  // A stored number outside the members has no allowed transitions, not even to Active, which the
  // fallback state Suspended could reach.
  for (const int stored : {9, -1}) {
    const UserStatus status(static_cast<UserStatus::Value>(stored));
    EXPECT_FALSE(status.isTransitionAllowed(UserStatus::Active));
  }
}

TEST(PermissionStateTest, OverriddenByAndCombine) {
  using P = PermissionState;
  // The argument wins unless it is Inherited, which leaves the current state in place. The order
  // matters here: Granted overridden by Denied is Denied.
  EXPECT_EQ(P(P::Granted).overriddenBy(P::Inherited), P::Granted);
  EXPECT_EQ(P(P::Denied).overriddenBy(P::Granted), P::Granted);
  EXPECT_EQ(P(P::Granted).overriddenBy(P::Denied), P::Denied);
  EXPECT_EQ(P(P::Inherited).overriddenBy(P::Inherited), P::Inherited);

  // With nothing to combine, the result is Inherited, the same as for a list of nothing but
  // Inherited.
  EXPECT_EQ(P::combine({}), P::Inherited);
  EXPECT_EQ(P::combine({P::Inherited, P::Inherited}), P::Inherited);
  EXPECT_EQ(P::combine({P::Denied, P::Inherited}), P::Denied);
  // Here Granted beats Denied, and Denied beats Inherited, wherever they stand in the list.
  EXPECT_EQ(P::combine({P::Granted, P::Denied, P::Inherited}), P::Denied);
  EXPECT_EQ(P::combine({P::Denied, P::Inherited, P::Granted}), P::Granted);
}

}  // namespace
