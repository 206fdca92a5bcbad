/*
 * Covers a set of users: building, lookup, selection, text search, and the redaction steps that
 * strip data from users. Small helpers build users with fixed values, and sets are compared as id
 * lists in iteration order. That order is ascending by id, except for search results, which are
 * ranked by where the text was found. Redaction works in place on such a result and must keep its
 * ranking.
 */
#include <gtest/gtest.h>

#include <QList>
#include <vector>

#include "UserSet.h"

namespace {

using Ids = QList<qint64>;

// The hash text and the times 10 and 20 are repeated as expected values in the redaction tests, so
// they have to change together.
User user(qint64 id, const QString &userName = QStringLiteral("user"), bool isAdmin = false,
          const UserProperties &properties = UserProperties()) {
  return User(id, userName, QStringLiteral("hash"), UserStatus::Active, isAdmin, properties, 10,
              20);
}

// With only the nickname set, the display name is that nickname, or the user name when the
// nickname is empty; this lets the search test steer both names.
User named(qint64 id, const QString &userName, const QString &nickname) {
  UserProperties properties;
  properties.m_nickname = nickname;
  return user(id, userName, false, properties);
}

Ids idsOf(const UserSet &set) {
  Ids ids;
  for (const User &u : set) {
    ids.append(u.userId());
  }
  return ids;
}

// Fills the profile with values unlike the defaults, so that a field which redaction clears, or
// wrongly leaves, shows up in a comparison.
UserProperties fullProfile() {
  UserProperties properties;
  properties.m_title = QStringLiteral("Dr.");
  properties.m_firstName = QStringLiteral("Ada");
  properties.m_middleName = QStringLiteral("B.");
  properties.m_lastName = QStringLiteral("Cole");
  properties.m_nickname = QStringLiteral("ace");
  properties.m_dateOfBirth = QDate(1990, 4, 2);
  properties.m_jobTitle = QStringLiteral("Engineer");
  properties.m_jobDepartment = QStringLiteral("R&D");
  properties.m_jobDescription = QStringLiteral("Builds");
  properties.m_phoneNumbers = {QStringLiteral("123")};
  properties.m_emailAddresses = {QStringLiteral("ada@example.org")};
  properties.m_socialProfileUrls = {QStringLiteral("https://example.org/ada")};
  properties.m_postalAddresses = {QStringLiteral("1 Road")};
  properties.m_personalGlobalPermissions.m_canChangePassword = PermissionState::Denied;
  properties.m_isUserForcedToChangeItsPassword = true;
  properties.m_isUserFromDirectoryServer = true;
  return properties;
}

TEST(UserSetTest, InsertBuildAndLookUp) {
  UserSet set;
  set.insert(user(5));
  set.insert(user(3));
  set.insert(user(9));
  // Inserting an id that is already there replaces the stored user, so the later name wins.
  set.insert(user(5, QStringLiteral("second")));
  EXPECT_EQ(idsOf(set), (Ids{3, 5, 9}));
  EXPECT_EQ(set.userByUserId(5).userName(), QStringLiteral("second"));
  EXPECT_TRUE(set.userByUserId(4).isNull());
  EXPECT_TRUE(UserSet().userByUserId(1).isNull());
  EXPECT_EQ(set.userIds().list(), (Ids{3, 5, 9}));

  // Removing an id that is not in the set changes nothing.
  set.removeByUserId(4);
  EXPECT_EQ(set.size(), 3);
  set.removeByUserId(3);
  EXPECT_EQ(idsOf(set), (Ids{5, 9}));

  // Building from a list treats repeats the other way round from insert: the first user with id 7
  // stays and the later one is dropped.
  const UserSet built(QList<User>{user(7, QStringLiteral("first")), user(2), user(7)});
  EXPECT_EQ(idsOf(built), (Ids{2, 7}));
  EXPECT_EQ(built.userByUserId(7).userName(), QStringLiteral("first"));
}

TEST(UserSetTest, Selections) {
  const UserSet set(QList<User>{user(3, QStringLiteral("a"), true), user(4), user(9, "b", true)});
  struct Case {
    Ids requested;
    Ids expected;
  };
  // The request acts as a plain set of ids: its order and repeats do not matter and unknown ids
  // are skipped. So 100, 3, -1, 9, 3 gives 3, 9.
  const Case cases[] = {
      {{9, 9, 4}, {4, 9}},
      {{}, {}},
      {{1, 2, 100}, {}},
      {{100, 3, -1, 9, 3}, {3, 9}},
  };
  for (const Case &c : cases) {
    // The ids are copied into a std::vector only to print them in the trace.
    SCOPED_TRACE(
        testing::PrintToString(std::vector<qint64>(c.requested.begin(), c.requested.end())));
    EXPECT_EQ(idsOf(set.usersByUserIds(c.requested)), c.expected);
  }
  EXPECT_EQ(idsOf(set.usersByIsAdmin(true)), (Ids{3, 9}));
  EXPECT_EQ(idsOf(set.usersByIsAdmin(false)), Ids{4});
  EXPECT_TRUE(UserSet(QList<User>{user(1)}).usersByIsAdmin(true).isEmpty());
}

TEST(UserSetTest, TextForm) {
  EXPECT_EQ(UserSet().toString(), QStringLiteral("UserSet[]"));
  EXPECT_EQ(UserSet(QList<User>{user(10), user(3)}).toString(), QStringLiteral("UserSet[3, 10]"));
}

TEST(UserSetTest, SearchIsOrderedByMatchPosition) {
  const UserSet set(QList<User>{
      named(1, QStringLiteral("xxbob"), QString()),                // user name, position 2
      named(2, QStringLiteral("Bobby"), QString()),                // user name, position 0
      named(3, QStringLiteral("carol"), QStringLiteral("x Bob")),  // display name, position 2
      named(4, QStringLiteral("dan"), QStringLiteral("Dan")),      // no match
      named(5, QStringLiteral("eve-bob"), QStringLiteral("Bob")),  // user name wins: position 4
      named(6, QStringLiteral("bob"), QString()),                  // position 0
  });
  struct Case {
    const char *name;
    QString text;
    int maxCount;
    Ids expected;
  };
  // Matching ignores case, and results go by match position, then by id: users 2 and 6 at 0, users
  // 1 and 3 at 2, user 5 at 4. The maximum is applied after ranking, so a limit of 1 gives user 2
  // and not user 1. The search text keeps its spaces, which is why only the nickname with a space
  // before Bob matches the untrimmed case.
  const Case cases[] = {
      {"all matches", QStringLiteral("BOB"), 10, {2, 6, 1, 3, 5}},
      {"cut to the maximum", QStringLiteral("bob"), 1, {2}},
      {"cut to three", QStringLiteral("bob"), 3, {2, 6, 1}},
      {"not trimmed", QStringLiteral(" bob"), 10, {3}},
      {"empty text", QString(), 10, {}},
      {"zero maximum", QStringLiteral("bob"), 0, {}},
      {"negative maximum", QStringLiteral("bob"), -1, {}},
      {"no match", QStringLiteral("zed"), 10, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idsOf(set.searchUsers(c.text, c.maxCount)), c.expected);
  }
}

TEST(UserSetTest, RedactionKeepsSearchOrder) {
  const UserSet all(QList<User>{user(1, QStringLiteral("xxann"), false, fullProfile()),
                                user(2, QStringLiteral("ann"), true, fullProfile())});
  UserSet found = all.searchUsers(QStringLiteral("ann"), 10);
  // User 2 matches at position 0 and user 1 at position 2, so this set is not in id order. An
  // ASSERT is used because the index checks below rely on it.
  ASSERT_EQ(idsOf(found), (Ids{2, 1}));

  found.clearPasswordHashes();
  // The list names the users whose details stay visible; user 2 is not in it and gets hidden.
  found.hidePersonalDetails({1});
  EXPECT_EQ(idsOf(found), (Ids{2, 1}));
  for (const User &u : found) {
    EXPECT_TRUE(u.passwordHash().isEmpty());
  }
  // The visible user loses only the password hash; the profile, flags and times stay whole.
  EXPECT_EQ(found.at(1), User(1, QStringLiteral("xxann"), QString(), UserStatus::Active, false,
                              fullProfile(), 10, 20));

  const User &hidden = found.at(0);
  EXPECT_EQ(hidden.userName(), QStringLiteral("ann"));
  EXPECT_TRUE(hidden.isAdmin());
  EXPECT_EQ(hidden.createdUtcMillis(), 10);
  EXPECT_EQ(hidden.lastModifiedUtcMillis(), 20);
  UserProperties expected;
  // Hiding leaves one null address in the list instead of an empty list, the same state that
  // setEmailAddress gives for a null string.
  expected.m_emailAddresses = QStringList{QString()};
  // Permissions and the two account flags survive hiding, while the personal fields fall back to
  // their defaults.
  expected.m_personalGlobalPermissions = fullProfile().m_personalGlobalPermissions;
  expected.m_isUserForcedToChangeItsPassword = true;
  expected.m_isUserFromDirectoryServer = true;
  EXPECT_EQ(hidden.properties(), expected);
  EXPECT_EQ(hidden.properties().firstEmailAddress(), QString());
}

TEST(UserSetTest, RedactionOfNullUsersAndEmptyVisibleList) {
  UserSet set(QList<User>{user(0), User(), user(3, QStringLiteral("c"), false, fullProfile())});
  ASSERT_EQ(set.size(), 2);  // the default null user has id 0 too
  // The copy is cleared and the source checked afterwards, so clearing must not reach a set that
  // shares the same users.
  UserSet hashesCleared = set;
  hashesCleared.clearPasswordHashes();
  // The first user of a repeated id is kept, so index 0 is the built user with id 0 and not the
  // default null one.
  EXPECT_FALSE(hashesCleared.at(0).isNull());
  EXPECT_EQ(hashesCleared.at(1).passwordHash(), QString());
  EXPECT_EQ(set.at(1).passwordHash(), QStringLiteral("hash"));

  // Here the null user is the one that is kept. Both steps must leave it null, as writing even an
  // empty value into it could make it an ordinary user.
  UserSet withNull(QList<User>{User(), user(3, QStringLiteral("c"), false, fullProfile())});
  withNull.clearPasswordHashes();
  // An empty list means that nobody's details stay visible.
  withNull.hidePersonalDetails({});
  EXPECT_EQ(withNull.at(0), User());
  EXPECT_TRUE(withNull.at(1).properties().m_firstName.isEmpty());
  // The hash is left for clearPasswordHashes to remove.
  UserSet hiddenOnly(QList<User>{user(3, QStringLiteral("c"), false, fullProfile())});
  hiddenOnly.hidePersonalDetails({});
  EXPECT_EQ(hiddenOnly.at(0).passwordHash(), QStringLiteral("hash"));
  EXPECT_FALSE(hiddenOnly.at(0).properties() == fullProfile());
}

}  // namespace
