/*
 * Checks two small tables: server properties, kept as one row per type, and session snapshots,
 * keyed by session id. Both are written through their DAOs and then also read by raw SQL, which
 * shows the stored form that the DAOs hide. For sessions that form is hex text inside a BLOB, so
 * the tests also cover rows that are stored as TEXT or hold malformed hex.
 */
#include "LogCapture.h"
#include "RemainingTablesFixture.h"

using namespace storage_impl_test;

namespace {

// Apart from the session id and the user the contents are fixed, so two calls with the same
// arguments give snapshots that compare equal.
UserSessionSnapshot snapshotOf(const QByteArray &userSessionId, qint64 userId = 1) {
  return UserSessionSnapshot(
      userSessionId, userId,
      UserSessionSnapshotProperties(ClientType::Android, QStringLiteral("device token"),
                                    QString(), QByteArray("key"), true,
                                    UserPushNotificationOptions()),
      1234);
}

// A session must belong to an existing user, so user 1 is stored first.
class SessionSnapshotDaoTest : public RemainingTablesTest {
 protected:
  void SetUp() override {
    RemainingTablesTest::SetUp();
    userDao()->insertOrReplaceUser(userOf(1, QStringLiteral("u1")));
  }
};

}  // namespace

TEST_F(RemainingTablesTest, ServerPropertiesAreOneRowPerType) {
  EXPECT_TRUE(serverPropertyDao()->selectServerPropertyByType(ServerPropertyType::ServerId)
                  .isNull());
  serverPropertyDao()->insertOrReplaceServerProperty(
      ServerProperty(ServerPropertyType::ServerId, QByteArray("first")));
  const ServerProperty second(ServerPropertyType::ServerId, QByteArray("second"));
  serverPropertyDao()->insertOrReplaceServerProperty(second);
  const ServerProperty other(ServerPropertyType::SmtpServerOptions, QByteArray());
  serverPropertyDao()->insertOrReplaceServerProperty(other);

  EXPECT_EQ(serverPropertyDao()->selectServerPropertyByType(ServerPropertyType::ServerId), second);
  EXPECT_EQ(
      serverPropertyDao()->selectServerPropertyByType(ServerPropertyType::SmtpServerOptions),
      other);
  // Two rows are left from three writes, as the second ServerId replaced the first. The empty data
  // is stored as an empty blob and not as NULL, hence nothing after the last bar in "9|blob|".
  EXPECT_EQ(queryRows(database(),
                      QStringLiteral("SELECT TYPE, typeof(DATA), DATA FROM SERVER_PROPERTY ORDER "
                                     "BY TYPE"),
                      3),
            QStringList({QStringLiteral("9|blob|"), QStringLiteral("11|blob|second")}));
}

TEST_F(SessionSnapshotDaoTest, SessionIdIsStoredAsTheBlobOfItsLowerCaseHex) {
  // The three bytes 01 ab ff are stored as the six characters "01abff". Letters among the digits
  // show that lower case is used.
  const QByteArray sessionId = QByteArray::fromHex("01abff");
  const UserSessionSnapshot snapshot = snapshotOf(sessionId);
  sessionDao()->insertUserSessionSnapshot(snapshot);
  EXPECT_EQ(queryRows(database(),
                      QStringLiteral("SELECT typeof(USER_SESSION_ID), USER_SESSION_ID, USER_ID, "
                                     "LAST_ACCESSED_BY_CLIENT_UTC_MILLIS FROM "
                                     "USER_SESSION_SNAPSHOT"),
                      4),
            QStringList{QStringLiteral("blob|01abff|1|1234")});
  EXPECT_EQ(sessionDao()->selectAllUserSessionSnapshots(), QList{snapshot});

  // Unlike the insertOrReplace methods, this insert throws on an id that already exists. The next
  // one throws because user 42 does not exist.
  EXPECT_THROW(sessionDao()->insertUserSessionSnapshot(snapshotOf(sessionId)),
               DataLayerException);
  EXPECT_THROW(sessionDao()->insertUserSessionSnapshot(snapshotOf("other", 42)),
               DataLayerException);

  // A row that another tool wrote as TEXT is never equal to the bound BLOB.
  database().exec(QStringLiteral("INSERT INTO USER_SESSION_SNAPSHOT VALUES ('0102', 1, x'', 1)"));
  // Deleting an id that matches no row is no error. The TEXT row is not matched either, so 2 rows
  // remain: the first snapshot and that one.
  sessionDao()->deleteUserSessionSnapshotByUserSessionId(QByteArray::fromHex("0102"));
  sessionDao()->deleteUserSessionSnapshotByUserSessionId(QByteArray("missing"));
  EXPECT_EQ(sessionDao()->selectAllUserSessionSnapshots().size(), 2);
  sessionDao()->deleteUserSessionSnapshotByUserSessionId(sessionId);
  const QList<UserSessionSnapshot> left = sessionDao()->selectAllUserSessionSnapshots();
  ASSERT_EQ(left.size(), 1);
  // The TEXT row cannot be deleted by its id but still reads back with the id decoded from its
  // hex. Deleting the whole table below removes it too.
  EXPECT_EQ(left.at(0).userSessionId(), QByteArray::fromHex("0102"));

  sessionDao()->insertUserSessionSnapshot(snapshot);
  sessionDao()->deleteAllUserSessionSnapshots();
  EXPECT_TRUE(sessionDao()->selectAllUserSessionSnapshots().isEmpty());
}

TEST_F(SessionSnapshotDaoTest, MalformedStoredIdGivesAnEmptyIdAndTwoCriticalLines) {
  // The first id has an odd number of digits, the second has characters that are no hex digits.
  const struct {
    const char *storedId;
    const char *logged;
  } cases[] = {
      {"01a", "Wrong hexEncoded arg: \"01a\""},
      {"01zz", "Wrong hexEncoded arg: \"01zz\""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.storedId);
    sessionDao()->deleteAllUserSessionSnapshots();
    sessionDao()->insertUserSessionSnapshot(snapshotOf("good"));
    // Needs no WHERE, since the table holds the one row just inserted. The cast keeps the
    // characters as they are but stores them as a BLOB, the type the DAO writes itself.
    database().exec(
        QStringLiteral("UPDATE USER_SESSION_SNAPSHOT SET USER_SESSION_ID = CAST('%1' AS BLOB)")
            .arg(QLatin1String(c.storedId)));
    test_support::LogCapture capture;
    const QList<UserSessionSnapshot> snapshots = sessionDao()->selectAllUserSessionSnapshots();
    ASSERT_EQ(snapshots.size(), 1);
    // A malformed id does not drop the row or make the read throw: the id comes back empty, while
    // the user and the properties are intact.
    EXPECT_TRUE(snapshots.at(0).userSessionId().isEmpty());
    EXPECT_EQ(snapshots.at(0).userId(), 1);
    EXPECT_EQ(snapshots.at(0).properties(), snapshotOf("good").properties());
    // The order is checked as well: first the line from decoding the hex, then the one that names
    // the session id. The capture is created in each round, so lines of the round before are not
    // counted.
    EXPECT_EQ(capture.texts(QtCriticalMsg),
              QStringList({QLatin1String(c.logged),
                           QStringLiteral("Cannot parse userSessionIdHex: \"%1\"")
                               .arg(QLatin1String(c.storedId))}));
  }
}
