// Synchronisation runs of the server's synchronizer against a real slapd.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "DirectoryServerOptions.h"
#include "DirectoryServerSession.h"
#include "DirectoryServerSynchronizer.h"
#include "DirectoryServerUserSynchronizerUtil.h"
#include "GreenTimer.h"
#include "LogCapture.h"
#include "MorvekServerFixture.h"
#include "RawLdapPeer.h"
#include "SlapdTestServer.h"
#include "UserEngine.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"
#include "UserPictureProperties.h"
#include "UserSet.h"
#include "WaitUntil.h"
#include "WorkSlice.h"

using test_support::LogCapture;
using test_support::SlapdTestServer;
using test_support::waitUntil;

namespace {

const QString kReaderDn = QStringLiteral("cn=reader,dc=example,dc=org");
const QString kReaderPassword = QStringLiteral("reader secret");

class DirectoryServerSynchronizerTest : public morvek_server_core_test::MorvekServerFixture {
 protected:
  void SetUp() override {
    MorvekServerFixture::SetUp();
    // Binds other than the root DN's get at most three entries.
    m_slapd = std::make_unique<SlapdTestServer>(QStringLiteral("sizelimit 3"));
    ASSERT_TRUE(m_slapd->isRunning());
    ASSERT_TRUE(m_slapd->add(QStringLiteral("dn: %1\nobjectClass: person\ncn: reader\nsn: r\n"
                                            "userPassword: %2\n")
                                 .arg(kReaderDn, kReaderPassword)));
    m_synchronizer = server()->findChild<DirectoryServerSynchronizer *>();
    ASSERT_NE(m_synchronizer, nullptr);
  }
  void TearDown() override {
    WorkSlice::releaseContinuations();
    WorkSlice::setItemLimitForTests(0);
    m_slapd.reset();
    MorvekServerFixture::TearDown();
  }

  DirectoryServerOptions options(const QString &adminDn = SlapdTestServer::kRootDn,
                                 const QString &adminPassword = SlapdTestServer::kRootPassword,
                                 const QString &baseDn = SlapdTestServer::kPeopleDn,
                                 qint64 intervalMillis = 3600000, bool isUserSyncEnabled = true,
                                 quint16 port = 0) const {
    return DirectoryServerOptions(true,
                                  HostPort(QStringLiteral("127.0.0.1"),
                                           port != 0 ? port : m_slapd->port()),
                                  false, adminDn, adminPassword, baseDn, QStringLiteral("uid"),
                                  isUserSyncEnabled, intervalMillis,
                                  DirectoryFieldMapping::defaultMapping());
  }

  // A settings change starts a run at once; true when it has ended.
  bool runWith(const DirectoryServerOptions &options) {
    engine()->serverPropertyEngine()->setDirectoryServerOptions(options);
    m_synchronizer->synchronize();
    return waitUntil([&] { return !m_synchronizer->isRunning(); });
  }

  // Entries "Person <i>" with uid person<i> and givenName Given<i>, for i below count.
  bool addPeople(int count) {
    QString ldif;
    for (int i = 0; i < count; ++i) {
      ldif += SlapdTestServer::personLdif(QStringLiteral("Person %1").arg(i),
                                          QStringLiteral("person%1").arg(i), "pw",
                                          {QStringLiteral("givenName: Given%1").arg(i)});
    }
    return m_slapd->add(ldif);
  }

  QList<User> users() { return engine()->userEngine()->allUsers().users(); }
  User user(const QString &userName) { return engine()->userEngine()->userByUserName(userName); }

  std::unique_ptr<SlapdTestServer> m_slapd;
  DirectoryServerSynchronizer *m_synchronizer = nullptr;
};

TEST_F(DirectoryServerSynchronizerTest, CreatesDirectoryUsersAndKeepsTheFirstOfDuplicates) {
  ASSERT_TRUE(m_slapd->add(
      SlapdTestServer::personLdif("Upper", "JSmith", "pw", {"givenName: First"}) +
      SlapdTestServer::personLdif("Lower", "jsmith", "pw", {"givenName: Second"}) +
      SlapdTestServer::personLdif("Ann Lee", "alee", "pw",
                                  {"givenName: Ann", "mail: ann@example.org",
                                   "telephoneNumber: 1", "telephoneNumber: 2"}) +
      SlapdTestServer::personLdif("Bad Name", "no spaces allowed?", "pw") +
      SlapdTestServer::personLdif("Local", "local", "pw", {"givenName: FromDirectory"})));
  // A local account of one of the names keeps its password, status and rights.
  const QString localHash = User::passwordHashFromPassword(QStringLiteral("local pw"));
  engine()->userEngine()->createUser(User(engine()->userEngine()->nextUserId(),
                                          QStringLiteral("local"), localHash, UserStatus::Active,
                                          true, UserProperties(), 1000, 1000));
  LogCapture log;
  ASSERT_TRUE(runWith(options()));

  // The server's push-token fetch, which has no service to reach here, may warn meanwhile.
  const QStringList warnings =
      log.texts(QtWarningMsg).filter(QRegularExpression("^(?!Can't access the pushtoken API)"));
  EXPECT_EQ(warnings,
            QStringList({"Found duplicate userName records when synchronizing Directory Users,  "
                         " probably you have two or more Directory Users with different letters "
                         "case,   Morvek lower-cases all User names, duplicate userName :  "
                         "\"jsmith\"",
                         "Can't synchronize User from Directory Server due to unsupported Morvek "
                         "user name (validation failure), userName:  \"no spaces allowed?\""}));
  QStringList names;
  for (const User &user : users()) {
    names.append(user.userName());
  }
  names.sort();
  EXPECT_EQ(names, QStringList({"alee", "jsmith", "local"}));

  const User jsmith = user(QStringLiteral("jsmith"));
  // The entry the directory sends first wins, in whatever order it keeps them.
  const QString listed = m_slapd->search(SlapdTestServer::kPeopleDn, QStringLiteral("(uid=jsmith)"));
  ASSERT_FALSE(listed.isEmpty());
  EXPECT_EQ(jsmith.properties().m_firstName,
            listed.indexOf("cn=Upper") < listed.indexOf("cn=Lower") ? "First" : "Second");
  EXPECT_EQ(jsmith.status(), UserStatus::Active);
  EXPECT_FALSE(jsmith.isAdmin());
  EXPECT_TRUE(jsmith.properties().m_isUserFromDirectoryServer);
  EXPECT_FALSE(jsmith.passwordHash().isEmpty());
  EXPECT_FALSE(User::verifyPassword(QStringLiteral("pw"), jsmith.passwordHash()));
  const User alee = user(QStringLiteral("alee"));
  EXPECT_EQ(alee.properties().m_emailAddresses, QStringList{"ann@example.org"});
  EXPECT_EQ(alee.properties().m_phoneNumbers, QStringList({"1", "2"}));
  EXPECT_EQ(alee.properties().m_lastName, "alee");

  const User local = user(QStringLiteral("local"));
  EXPECT_EQ(local.properties().m_firstName, "FromDirectory");
  EXPECT_EQ(local.passwordHash(), localHash);
  EXPECT_TRUE(local.isAdmin());
  EXPECT_FALSE(local.properties().m_isUserFromDirectoryServer);

  // A second run over the same entries stores nothing.
  const QList<User> before = users();
  ASSERT_TRUE(runWith(options()));
  EXPECT_EQ(users(), before);
}

// Nobody is told a new directory user's password, so its hash needs no derivation: a run of
// many new users hashes nothing on the main thread, and no password opens their accounts.
TEST_F(DirectoryServerSynchronizerTest, NewDirectoryUsersNeedNoKeyDerivation) {
  constexpr int kCount = 200;
  ASSERT_TRUE(addPeople(kCount));
  const quint64 derivationsBefore = User::passwordHashDerivationCount();
  ASSERT_TRUE(runWith(options()));
  EXPECT_EQ(User::passwordHashDerivationCount(), derivationsBefore);

  ASSERT_EQ(users().size(), kCount);
  QSet<QString> hashes;
  for (int i = 0; i < kCount; ++i) {
    const User created = user(QStringLiteral("person%1").arg(i));
    ASSERT_FALSE(created.isNull()) << i;
    EXPECT_EQ(created.status(), UserStatus::Active);
    EXPECT_FALSE(created.isAdmin());
    EXPECT_TRUE(created.properties().m_isUserFromDirectoryServer);
    EXPECT_EQ(created.properties().m_firstName, QStringLiteral("Given%1").arg(i));
    EXPECT_TRUE(created.passwordHash().startsWith(QStringLiteral("$pbkdf2-sha256$i=")));
    hashes.insert(created.passwordHash());
  }
  EXPECT_EQ(hashes.size(), kCount);
  EXPECT_FALSE(
      User::verifyPassword(QStringLiteral("pw"), user(QStringLiteral("person0")).passwordHash()));
}

TEST_F(DirectoryServerSynchronizerTest, SuspendsARemovedEntrysUserOnce) {
  ASSERT_TRUE(m_slapd->add(SlapdTestServer::personLdif("Ann Lee", "alee", "pw") +
                           SlapdTestServer::personLdif("Bo Kim", "bkim", "pw")));
  ASSERT_TRUE(runWith(options()));
  const qint64 boId = user(QStringLiteral("bkim")).userId();
  // Sessions of the suspended user end.
  UserSession *session = createUserSession(boId);
  ASSERT_TRUE(m_slapd->modify(
      QStringLiteral("dn: %1\nchangetype: delete\n").arg(SlapdTestServer::personDn("Bo Kim"))));
  {
    LogCapture log;
    ASSERT_TRUE(runWith(options()));
    EXPECT_EQ(log.texts(QtInfoMsg).filter("Suspending"),
              QStringList{"Suspending User due to not being in Directory Server, userName:  "
                          "\"bkim\""});
  }
  const User suspended = user(QStringLiteral("bkim"));
  EXPECT_EQ(suspended.status(), UserStatus::Suspended);
  EXPECT_FALSE(suspended.properties().m_isUserFromDirectoryServer);
  EXPECT_EQ(user(QStringLiteral("alee")).status(), UserStatus::Active);
  const QPointer<UserSession> watched(session);
  EXPECT_TRUE(waitUntil([&] { return watched.isNull(); }));
  {
    LogCapture log;
    ASSERT_TRUE(runWith(options()));
    EXPECT_TRUE(log.texts(QtInfoMsg).filter("Suspending").isEmpty());
    EXPECT_EQ(user(QStringLiteral("bkim")), suspended);
  }
  // Back in the directory: the profile follows it, the suspension stays.
  ASSERT_TRUE(m_slapd->add(
      SlapdTestServer::personLdif("Bo Kim", "bkim", "pw", {"givenName: Bo"})));
  ASSERT_TRUE(runWith(options()));
  EXPECT_EQ(user(QStringLiteral("bkim")).properties().m_firstName, "Bo");
  EXPECT_EQ(user(QStringLiteral("bkim")).status(), UserStatus::Suspended);
}

TEST_F(DirectoryServerSynchronizerTest, ARunThatDoesNotCompleteChangesNothing) {
  ASSERT_TRUE(m_slapd->add(SlapdTestServer::personLdif("Ann Lee", "alee", "pw") +
                           SlapdTestServer::personLdif("Bo Kim", "bkim", "pw") +
                           SlapdTestServer::personLdif("Cy Ode", "cyode", "pw") +
                           SlapdTestServer::personLdif("Di Fox", "dfox", "pw")));
  // A marked user that a partial list would suspend.
  UserProperties marked;
  marked.m_isUserFromDirectoryServer = true;
  engine()->userEngine()->createUser(User(engine()->userEngine()->nextUserId(),
                                          QStringLiteral("gone"), QString(), UserStatus::Active,
                                          false, marked, 1000, 1000));
  const QList<User> before = users();
  // Sends one of the four entries in a form that cannot be read, and ends with success.
  namespace raw = test_support::raw_ldap;
  test_support::RawLdapPeer dropsOne([](quint8 identifier, qint32 id) {
    if (identifier == 0x60) {
      return raw::result(id, 0x61, 0);
    }
    QByteArray answer;
    for (const char *uid : {"alee", "bkim", "cyode"}) {
      answer += raw::entry(id, QStringLiteral("uid=%1,ou=people").arg(uid),
                           {{QStringLiteral("uid"), {uid}}});
    }
    return answer + raw::message(id, raw::element(0x64, raw::element(0x04, "uid=dfox"))) +
           raw::result(id, 0x65, 0);
  });
  ASSERT_TRUE(dropsOne.isListening());
  // Closes the connection when the search comes.
  test_support::RawLdapPeer *closingPointer = nullptr;
  test_support::RawLdapPeer closes([&](quint8 identifier, qint32 id) {
    if (identifier == 0x60) {
      return raw::result(id, 0x61, 0);
    }
    closingPointer->closeConnection();
    return raw::entry(id, QStringLiteral("uid=alee,ou=people"), {{QStringLiteral("uid"), {"alee"}}});
  });
  closingPointer = &closes;
  const QString failure = QStringLiteral("Directory Server search failure, no User changed:  ");
  const struct {
    const char *name;
    DirectoryServerOptions options;
    QtMsgType type;
    QString line;
  } cases[] = {
      {"the size limit of a non-root bind", options(kReaderDn, kReaderPassword), QtWarningMsg,
       failure + "\"the directory server ended the search with m_code=SizeLimitExceeded (4)"},
      {"an unknown base DN",
       options(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword,
               QStringLiteral("ou=nowhere,dc=example,dc=org")),
       QtWarningMsg,
       failure + "\"the directory server ended the search with m_code=NoSuchObject (32)"},
      {"an entry dropped as unreadable",
       options(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword,
               SlapdTestServer::kPeopleDn, 3600000, true, dropsOne.port()),
       QtWarningMsg, failure + "\"an LDAP message of the search was dropped as unreadable\""},
      {"the connection closed during the search",
       options(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword,
               SlapdTestServer::kPeopleDn, 3600000, true, closes.port()),
       QtWarningMsg, failure + "\"the connection to the directory server failed\""},
      {"a refused bind", options(SlapdTestServer::kRootDn, QStringLiteral("wrong")), QtWarningMsg,
       "Directory Server binding failure, DN:  \"cn=admin,dc=example,dc=org\""},
      {"no directory there",
       options(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword,
               SlapdTestServer::kPeopleDn, 3600000, true, 1),
       QtDebugMsg, "Directory Server communication failure, DN:  \"cn=admin,dc=example,dc=org\""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    ASSERT_TRUE(runWith(c.options));
    EXPECT_EQ(log.texts(c.type).filter(c.line).size(), 1) << log.texts().join('\n').toStdString();
    EXPECT_EQ(log.texts(QtInfoMsg).filter("Suspending"), QStringList());
    EXPECT_EQ(users(), before);
  }
}

// Attribute descriptions ignore case: written in capitals, the settings find the same values.
TEST_F(DirectoryServerSynchronizerTest, AttributeNamesMatchWhateverTheirCase) {
  ASSERT_TRUE(m_slapd->add(
      SlapdTestServer::personLdif("Ann Lee", "alee", "pw",
                                  {"givenName: Ann", "mail: ann@example.org"}) +
      SlapdTestServer::personLdif("Bo Kim", "bkim", "pw", {"givenName: Bo"})));
  ASSERT_TRUE(runWith(options()));
  const QList<User> before = users();
  ASSERT_EQ(before.size(), 2);
  EXPECT_EQ(user(QStringLiteral("alee")).properties().m_firstName, "Ann");

  // The default mapping's names in capitals: no length or key octet is a lower-case letter.
  const DirectoryFieldMapping upper = DirectoryFieldMapping::fromByteArray(
      DirectoryFieldMapping::defaultMapping().toByteArray().toUpper());
  ASSERT_EQ(upper.attributeName(UserPropertyKey::FirstName), "GIVENNAME");
  const DirectoryServerOptions lower = options();
  LogCapture log;
  ASSERT_TRUE(runWith(DirectoryServerOptions(
      true, lower.hostPort(), false, lower.adminDn(), lower.adminPassword(),
      lower.baseDnForUserAuth(), QStringLiteral("UID"), true, lower.userSyncIntervalInMillis(),
      upper)));
  EXPECT_EQ(users(), before);
  EXPECT_EQ(log.texts(QtInfoMsg).filter("Suspending"), QStringList());
}

TEST_F(DirectoryServerSynchronizerTest, RunsOnlyWhileEnabledAndAtLeastEveryThirtySeconds) {
  // Off by default: nothing is contacted and no timer runs.
  EXPECT_EQ(m_synchronizer->session(), nullptr);
  EXPECT_FALSE(m_synchronizer->timer()->isActive());
  engine()->serverPropertyEngine()->setDirectoryServerOptions(
      options(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword,
              SlapdTestServer::kPeopleDn, 3600000, false));
  EXPECT_EQ(m_synchronizer->session(), nullptr);
  EXPECT_FALSE(m_synchronizer->timer()->isActive());

  // Switching it on is a settings change: a run starts at once.
  engine()->serverPropertyEngine()->setDirectoryServerOptions(
      options(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword,
              SlapdTestServer::kPeopleDn, 1000));
  EXPECT_NE(m_synchronizer->session(), nullptr);
  EXPECT_TRUE(m_synchronizer->timer()->isActive());
  EXPECT_EQ(m_synchronizer->timer()->interval(), 30000);
  EXPECT_TRUE(waitUntil([&] { return !m_synchronizer->isRunning(); }));
}

// The changes of a complete search are made a slice per turn. Meanwhile a login may create a
// user of the run, the directory may change, and the interval may end: the login's account
// stays as it made it, the next run waits for the changes to end, and only users missing from
// the search when it ended are suspended.
TEST_F(DirectoryServerSynchronizerTest, ChangesAreMadeASliceATurnAndTheNextRunWaitsForThem) {
  constexpr int kCount = 25;
  ASSERT_TRUE(addPeople(kCount));
  UserProperties marked;
  marked.m_isUserFromDirectoryServer = true;
  engine()->userEngine()->createUser(User(engine()->userEngine()->nextUserId(),
                                          QStringLiteral("gone"), QString(), UserStatus::Active,
                                          false, marked, 1000, 1000));
  WorkSlice::setItemLimitForTests(10);
  WorkSlice::holdContinuations();

  LogCapture log;
  engine()->serverPropertyEngine()->setDirectoryServerOptions(options());
  // The first slice: ten of the entries' users, in name order.
  ASSERT_TRUE(waitUntil([&] { return users().size() == 1 + 10; }));
  EXPECT_TRUE(m_synchronizer->isRunning());
  EXPECT_TRUE(waitUntil([&] { return m_synchronizer->session() == nullptr; }));
  EXPECT_FALSE(user(QStringLiteral("person17")).isNull());
  EXPECT_TRUE(user(QStringLiteral("person18")).isNull());

  // A login creates a user the run has not reached yet, with the password it was given.
  const QString loginHash = User::passwordHashFromPassword(QStringLiteral("person9 pw"));
  ASSERT_TRUE(DirectoryServerUserSynchronizerUtil(
                  engine(), QStringLiteral("person9"), loginHash,
                  {LdapAttribute(QStringLiteral("uid"), {"person9"})})
                  .sync());
  // One that came to the directory after the search, and one entry that changed.
  ASSERT_TRUE(m_slapd->add(SlapdTestServer::personLdif("Late", "late", "pw")));
  ASSERT_TRUE(DirectoryServerUserSynchronizerUtil(
                  engine(), QStringLiteral("late"), User::passwordHashNobodyKnows(),
                  {LdapAttribute(QStringLiteral("uid"), {"late"})})
                  .sync());
  ASSERT_TRUE(m_slapd->modify(QStringLiteral("dn: %1\nchangetype: modify\nreplace: givenName\n"
                                             "givenName: Renamed\n")
                                  .arg(SlapdTestServer::personDn("Person 0"))));
  // The interval ends: no second run starts while this one makes its changes.
  m_synchronizer->timer()->fire();
  EXPECT_EQ(m_synchronizer->session(), nullptr);
  EXPECT_EQ(users().size(), 1 + 10 + 2);

  WorkSlice::releaseContinuations();
  // This run's changes, then the due run over the directory as it is now.
  ASSERT_TRUE(waitUntil([&] { return !m_synchronizer->isRunning(); }));
  EXPECT_EQ(users().size(), 1 + kCount + 1);
  for (int i = 0; i < kCount; ++i) {
    const User created = user(QStringLiteral("person%1").arg(i));
    ASSERT_FALSE(created.isNull()) << i;
    EXPECT_EQ(created.status(), UserStatus::Active) << i;
    EXPECT_TRUE(created.properties().m_isUserFromDirectoryServer) << i;
    EXPECT_EQ(created.properties().m_firstName,
              i == 0 ? QStringLiteral("Renamed") : QStringLiteral("Given%1").arg(i))
        << i;
  }
  EXPECT_EQ(user(QStringLiteral("person9")).passwordHash(), loginHash);
  EXPECT_EQ(user(QStringLiteral("late")).status(), UserStatus::Active);
  EXPECT_EQ(user(QStringLiteral("gone")).status(), UserStatus::Suspended);
  EXPECT_EQ(log.texts(QtInfoMsg).filter("Suspending"),
            QStringList{"Suspending User due to not being in Directory Server, userName:  "
                        "\"gone\""});
}

// New settings abandon the changes not made yet; the new run makes them over again.
TEST_F(DirectoryServerSynchronizerTest, NewSettingsAbandonTheChangesNotMadeYet) {
  ASSERT_TRUE(addPeople(15));
  WorkSlice::setItemLimitForTests(10);
  WorkSlice::holdContinuations();
  engine()->serverPropertyEngine()->setDirectoryServerOptions(options());
  ASSERT_TRUE(waitUntil([&] { return users().size() == 10; }));

  // Off: the held slice of the first run never runs.
  engine()->serverPropertyEngine()->setDirectoryServerOptions(options(
      SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword, SlapdTestServer::kPeopleDn,
      3600000, false));
  EXPECT_FALSE(m_synchronizer->isRunning());
  WorkSlice::releaseContinuations();
  QCoreApplication::sendPostedEvents(m_synchronizer, QEvent::MetaCall);
  EXPECT_EQ(users().size(), 10);

  ASSERT_TRUE(runWith(options()));
  EXPECT_EQ(users().size(), 15);
}

}  // namespace
