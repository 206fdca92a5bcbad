/*
 * Checks how users are stored, found, rewritten and deleted through the user DAO. Each test writes
 * its own rows and reads them back by id, by name or by admin flag, mostly comparing whole User
 * values. The rules under test are exact name matching, one holder per name, and rewriting under
 * the same id without a second row.
 */
#include "StorageTestUtil.h"
#include "UserDao.h"

using namespace storage_impl_test;

namespace {

class UserDaoTest : public StorageTest {
 protected:
  UserDao *users() { return m_storage->userDao(); }
};

}  // namespace

TEST_F(UserDaoTest, UsersRoundTripAndMissingOnesAreNull) {
  UserProperties properties;
  properties.setEmailAddress(QStringLiteral("jo@example.org"));
  // Takes distinct, mostly non-default values, so that a column that is dropped or swapped shows
  // up in the comparison.
  const User user(users()->nextUserId(), QStringLiteral("jo"), QStringLiteral("h"),
                  UserStatus::Suspended, true, properties, 11, 22);
  users()->insertOrReplaceUser(user);
  EXPECT_EQ(users()->selectUserByUserId(user.userId()), user);
  EXPECT_EQ(users()->selectUserByUserName(QStringLiteral("jo")), user);
  EXPECT_TRUE(users()->selectUserByUserId(99).isNull());

  users()->deleteUserByUserId(user.userId());
  EXPECT_TRUE(users()->selectUserByUserId(user.userId()).isNull());
}

TEST_F(UserDaoTest, UserNamesMatchCaseSensitively) {
  users()->insertOrReplaceUser(userOf(1, QStringLiteral("Alice")));
  struct Case {
    const char *name;
    bool found;
  };
  // Names must match in full: a different case, a trailing space or an empty text finds nobody.
  const Case cases[] = {
      {"Alice", true}, {"alice", false}, {"ALICE", false}, {"Alice ", false}, {"", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!users()->selectUserByUserName(QString::fromUtf8(c.name)).isNull(), c.found);
  }
}

TEST_F(UserDaoTest, AdminFlagSelectsAnyNonZeroValueInIdOrder) {
  // Inserted out of id order, so that the ascending result cannot come from insertion order.
  users()->insertOrReplaceUser(userOf(3, QStringLiteral("c"), true));
  users()->insertOrReplaceUser(userOf(1, QStringLiteral("a"), true));
  users()->insertOrReplaceUser(userOf(2, QStringLiteral("b"), false));
  users()->insertOrReplaceUser(userOf(4, QStringLiteral("d"), false));
  // A value written by an older program or by hand.
  database().exec(QStringLiteral("UPDATE USER SET IS_ADMIN = 7 WHERE USER_ID = 4"));

  QList<qint64> adminIds;
  for (const User &user : users()->selectUsersByAdminFlag(true)) {
    adminIds.append(user.userId());
  }
  // User 4 was written with the flag off, but the 7 set by SQL counts as true, so it must appear
  // here and not in the other list.
  EXPECT_EQ(adminIds, (QList<qint64>{1, 3, 4}));
  QList<qint64> otherIds;
  for (const User &user : users()->selectUsersByAdminFlag(false)) {
    otherIds.append(user.userId());
  }
  EXPECT_EQ(otherIds, (QList<qint64>{2}));
  EXPECT_EQ(users()->selectAllUsers().size(), 4);
}

TEST_F(UserDaoTest, RewritingAUserUnderItsIdChangesItInPlace) {
  users()->insertOrReplaceUser(userOf(1, QStringLiteral("old")));
  const User renamed = userOf(1, QStringLiteral("new"), true);
  users()->insertOrReplaceUser(renamed);
  EXPECT_EQ(users()->selectUserByUserId(1), renamed);
  // The old name must stop finding the user, and the row count of 1 shows that no second row was
  // added.
  EXPECT_TRUE(users()->selectUserByUserName(QStringLiteral("old")).isNull());
  EXPECT_EQ(users()->selectAllUsers().size(), 1);
}

TEST_F(UserDaoTest, ANameHeldByAnotherIdRaisesAndLeavesBothUsers) {
  const User alice = userOf(1, QStringLiteral("alice"));
  const User bob = userOf(2, QStringLiteral("bob"));
  users()->insertOrReplaceUser(alice);
  users()->insertOrReplaceUser(bob);
  endTurn();

  // Two ways to collide: user 2 taking a name in use, and a new user 3 arriving with it. A plain
  // SQL REPLACE on a unique name would delete Alice's row to make room; here the call must raise
  // instead.
  EXPECT_THROW(users()->insertOrReplaceUser(userOf(2, QStringLiteral("alice"))),
               DataLayerException);
  EXPECT_THROW(users()->insertOrReplaceUser(userOf(3, QStringLiteral("alice"))),
               DataLayerException);
  endTurn();
  // Storage is opened again before the reads, so that they check what was kept after the two
  // failed writes.
  openStorage();
  EXPECT_EQ(users()->selectUserByUserId(1), alice);
  EXPECT_EQ(users()->selectUserByUserId(2), bob);
  EXPECT_EQ(users()->selectAllUsers().size(), 2);
}
