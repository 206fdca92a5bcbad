// The client against a real slapd: binds, searches and every change operation with the result
// codes slapd gives, each change checked with the OpenLDAP tools, and LDAPS trust.
#include <gmock/gmock.h>

#include <QSslConfiguration>
#include <memory>

#include "CaCertificateLoader.h"
#include "LdapClient.h"
#include "LdapAttribute.h"
#include "LdapModifyOption.h"
#include "LdapOperationResult.h"
#include "LdapSearchEqualityMatchFilter.h"
#include "LdapSearchPresentFilter.h"
#include "LdapSearchResults.h"
#include "LogCapture.h"
#include "SlapdTestServer.h"
#include "WaitUntil.h"

using test_support::LogCapture;
using test_support::SlapdTestServer;
using test_support::waitUntil;

namespace {

// Trusts the test CA through the extra CA file while it lives.
class TrustedTestCa {
 public:
  // The default configuration is copied in the initializer list, before the loader can change it,
  // so the destructor has the earlier state to put back.
  TrustedTestCa() : m_original(QSslConfiguration::defaultConfiguration()) {
    // The loader takes no path as an argument, so the variable naming the CA file has to be set
    // before it is called.
    qputenv(CaCertificateLoader::kExtraCaFileVariable, SlapdTestServer::caFilePath().toLocal8Bit());
    CaCertificateLoader::loadExtraCaCertificates();
  }
  ~TrustedTestCa() {
    // The default configuration belongs to the whole process. Without this restore, later
    // connections would still trust the test CA, and the second half of
    // LdapsNeedsTheServersCaTrusted would bind instead of failing.
    QSslConfiguration::setDefaultConfiguration(m_original);
    qunsetenv(CaCertificateLoader::kExtraCaFileVariable);
  }

 private:
  QSslConfiguration m_original;
};

// One slapd serves the whole suite, so entries that a test adds stay there for the tests after it.
// The present search expects exactly the two people it added, so a test that adds others with a
// uid under the same base has to delete them again, as the change test does in its last step.
class LdapClientSlapdTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_slapd = std::make_unique<SlapdTestServer>(); }
  static void TearDownTestSuite() { s_slapd.reset(); }

  // A fatal failure in SetUp keeps the test body from running, so without a running server each
  // test fails here and not in a row of timeouts.
  void SetUp() override { ASSERT_TRUE(s_slapd->isRunning()); }

  // A client in the state its bind ends in.
  std::unique_ptr<LdapClient> boundClient(const QString &dn = SlapdTestServer::kRootDn,
                                          const QString &password = SlapdTestServer::kRootPassword,
                                          bool isTls = false) {
    // The client is owned by the returned pointer, while the handler captures only the raw
    // pointer. The handler is connected before connect() is called, so the change to Connected
    // cannot be missed.
    std::unique_ptr<LdapClient> client(createLdapClient(nullptr));
    QObject::connect(client.get(), &LdapClient::stateChanged, [client = client.get(), dn,
                                                               password] {
      // The bind can go out only once the connection stands, so it is started from the state
      // change and not straight after connect().
      if (client->state() == LdapClient::Connected) {
        client->bind(dn, password);
      }
    });
    client->connect(QStringLiteral("127.0.0.1"), isTls ? s_slapd->ldapsPort() : s_slapd->port(),
                    isTls);
    // The wait relies on the order of the state values: Bound, BindFailed and Error, which the
    // tests expect from here, have to sort after Connected. EXPECT is used because an ASSERT macro
    // returns without a value and would not compile in a function that returns a client.
    EXPECT_TRUE(waitUntil([&] { return client->state() > LdapClient::Connected; }));
    return client;
  }

  // Serves search results and operation results alike, since both use state 0 for pending. A null
  // result gives false at once, so callers can assert on this before they dereference the pointer.
  template <typename Result>
  static bool waitForEnd(Result *result) {
    return result != nullptr && waitUntil([&] { return result->state() != 0; });
  }

  static std::unique_ptr<SlapdTestServer> s_slapd;
};

std::unique_ptr<SlapdTestServer> LdapClientSlapdTest::s_slapd;

TEST_F(LdapClientSlapdTest, AdministratorAndWrongPasswordBinds) {
  EXPECT_EQ(boundClient()->state(), LdapClient::Bound);
  // The capture starts after the successful bind, so the count below covers the refused one only.
  LogCapture log;
  EXPECT_EQ(boundClient(SlapdTestServer::kRootDn, QStringLiteral("wrong"))->state(),
            LdapClient::BindFailed);
  // The searched text stops before the diagnostic message, so the wording slapd chooses there does
  // not matter. Exactly one line is expected, which also catches an error that is logged twice.
  EXPECT_EQ(log.texts(QtDebugMsg)
                .filter("LDAP bind error, result:  \"m_code=InvalidCredentials (49), m_dn=, ")
                .size(),
            1);
}

TEST_F(LdapClientSlapdTest, SubtreeAndEqualitySearches) {
  // Both people go in with one call. Only Ann has a mail value, which the attribute check further
  // down needs.
  ASSERT_TRUE(s_slapd->add(SlapdTestServer::personLdif("Ann Lee", "alee", "pw", {"mail: a@x.org"}) +
                           SlapdTestServer::personLdif("Bo Kim", "bkim", "pw")));
  const auto client = boundClient();
  // The expected names are written in sorted order, because the loop sorts what it receives before
  // comparing.
  const struct {
    const char *name;
    LdapSearchFilterPointer filter;
    QStringList dns;
  } cases[] = {
      {"present",
       LdapSearchFilterPointer(new LdapSearchPresentFilter(QStringLiteral("uid"))),
       {SlapdTestServer::personDn("Ann Lee"), SlapdTestServer::personDn("Bo Kim")}},
      // uid matches without regard to case.
      {"equality",
       LdapSearchFilterPointer(new LdapSearchEqualityMatchFilter(QStringLiteral("uid"),
                                                                      "ALEE")),
       {SlapdTestServer::personDn("Ann Lee")}},
      {"equality, no entry",
       LdapSearchFilterPointer(new LdapSearchEqualityMatchFilter(QStringLiteral("uid"),
                                                                      "nobody")),
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    LdapSearchResults *results = client->search(
        LdapSearchParams(SlapdTestServer::kPeopleDn, LdapSearchParams::WholeSubtree,
                         LdapSearchParams::DerefAlways, 0, 30, false, c.filter,
                         {QStringLiteral("uid"), QStringLiteral("mail")}));
    // This is fatal because the lines after it dereference the result, which may be null or still
    // without its entries.
    ASSERT_TRUE(waitForEnd(results));
    EXPECT_EQ(results->state(), LdapSearchResults::Done);
    EXPECT_EQ(results->result().code(), LdapResultCode::Success);
    QStringList dns;
    for (const LdapEntry &entry : results->entries()) {
      dns.append(entry.dn());
    }
    // LDAP promises no order for the entries of a search, so comparing them as received could fail
    // by chance.
    dns.sort();
    EXPECT_EQ(dns, c.dns);
    // Attributes are compared only where a single entry is expected, which is Ann's. The search
    // for ALEE has to return the stored spelling alee. The check for emptiness keeps first() from
    // running on an empty list when the comparison above has already failed.
    if (!results->entries().isEmpty() && c.dns.size() == 1) {
      EXPECT_EQ(results->entries().first().attributes(),
                (QList<LdapAttribute>{LdapAttribute(QStringLiteral("uid"), {"alee"}),
                                      LdapAttribute(QStringLiteral("mail"), {"a@x.org"})}));
    }
  }
  // An unknown base is the server's error, not the client's.
  LdapSearchResults *results = client->search(LdapSearchParams(
      QStringLiteral("ou=nowhere,dc=example,dc=org"), LdapSearchParams::WholeSubtree,
      LdapSearchParams::DerefAlways, 0, 30, false,
      LdapSearchFilterPointer(new LdapSearchPresentFilter(QStringLiteral("uid"))), {}));
  ASSERT_TRUE(waitForEnd(results));
  // Done only means that the server has answered. Whether the search succeeded is told by the
  // result code, so a caller has to look at both.
  EXPECT_EQ(results->state(), LdapSearchResults::Done);
  EXPECT_EQ(results->result().code(), LdapResultCode::NoSuchObject);
}

// One entry through its life; after each step the tools show what the step changed.
TEST_F(LdapClientSlapdTest, ChangeOperationsAndTheirResultCodes) {
  const auto client = boundClient();
  const QString dn = SlapdTestServer::personDn("Cy Ode");
  const QString movedDn = SlapdTestServer::personDn("Cy Moved");
  const QList<LdapAttribute> attributes = {
      LdapAttribute(QStringLiteral("objectClass"), {"inetOrgPerson"}),
      LdapAttribute(QStringLiteral("cn"), {"Cy Ode"}),
      LdapAttribute(QStringLiteral("sn"), {"Ode"}),
      LdapAttribute(QStringLiteral("uid"), {"cyode"})};
  // The lambdas run only in the loop below, so building the table sends nothing. The order of the
  // steps matters, because each works on what the former left: "add again" needs the first add,
  // and deleting the old name gives NoSuchObject only because modify DN has moved the entry.
  const struct {
    const char *name;
    std::function<LdapOperationResult *()> operation;
    LdapResultCode code;
    QString searchBase;
    QString expectedLine;  // in the tools' output; empty when the search finds nothing
  } steps[] = {
      {"add", [&] { return client->add(dn, attributes); }, LdapResultCode::Success, dn,
       "sn: Ode"},
      {"add again", [&] { return client->add(dn, attributes); },
       LdapResultCode::EntryAlreadyExists, dn, "sn: Ode"},
      {"compare true", [&] { return client->compare(dn, QStringLiteral("sn"), "Ode"); },
       LdapResultCode::CompareTrue, dn, "sn: Ode"},
      {"compare false", [&] { return client->compare(dn, QStringLiteral("sn"), "Other"); },
       LdapResultCode::CompareFalse, dn, "sn: Ode"},
      {"modify",
       [&] {
         // Two changes travel in one request. This step looks for the new mail line, and the next
         // one shows the replaced surname when it finds "sn: Odeson" under the new name.
         return client->modify(
             dn, {LdapModifyOption(LdapModifyOption::Replace,
                                   LdapAttribute(QStringLiteral("sn"), {"Odeson"})),
                  LdapModifyOption(LdapModifyOption::Add,
                                   LdapAttribute(QStringLiteral("mail"), {"cy@x.org"}))});
       },
       LdapResultCode::Success, dn, "mail: cy@x.org"},
      {"modify DN",
       [&] { return client->modifyDn(dn, QStringLiteral("cn=Cy Moved"), false, QString()); },
       LdapResultCode::Success, movedDn, "sn: Odeson"},
      {"delete the old name", [&] { return client->deleteEntry(dn); },
       LdapResultCode::NoSuchObject, movedDn, "sn: Odeson"},
      {"delete", [&] { return client->deleteEntry(movedDn); }, LdapResultCode::Success, movedDn,
       ""},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.name);
    LdapOperationResult *result = step.operation();
    ASSERT_TRUE(waitForEnd(result));
    EXPECT_EQ(result->state(), LdapOperationResult::Done);
    // The whole result is printed on a mismatch, so the server's diagnostic message shows why a
    // step ended with another code.
    EXPECT_EQ(result->result().code(), step.code) << result->result().toString().toStdString();
    // The check goes past the client to the server's own data, so a step that reports success
    // without changing anything still fails. Steps that expect an error are checked too, to show
    // that they left the entry as it was.
    const QString found = s_slapd->search(step.searchBase, QStringLiteral("(objectClass=*)"));
    if (step.expectedLine.isEmpty()) {
      EXPECT_TRUE(found.isEmpty()) << found.toStdString();
    } else {
      // Whole lines are compared, not parts of them: "sn: Ode" must not be satisfied by "sn:
      // Odeson".
      EXPECT_TRUE(found.split('\n').contains(step.expectedLine)) << found.toStdString();
    }
  }
}

TEST_F(LdapClientSlapdTest, LdapsNeedsTheServersCaTrusted) {
  {
    // The inner block ends the trust before the second attempt, which uses the same name, password
    // and port. The trusted CA is the only difference between the two.
    TrustedTestCa trusted;
    EXPECT_EQ(boundClient(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword, true)->state(),
              LdapClient::Bound);
  }
  LogCapture log;
  const auto client = boundClient(SlapdTestServer::kRootDn, SlapdTestServer::kRootPassword, true);
  // The state is Error and not BindFailed: the credentials were accepted above, so it is the
  // connection that fails here.
  EXPECT_EQ(client->state(), LdapClient::Error);
  // The quotes belong to the expected text, since QDebug prints a QString within them.
  const QString peer = QStringLiteral("\"127.0.0.1:%1\"").arg(s_slapd->ldapsPort());
  // Fatal, because first() below needs a line to exist.
  ASSERT_EQ(log.texts(QtWarningMsg).size(), 1);
  EXPECT_THAT(log.texts(QtWarningMsg).first().toStdString(),
              testing::AllOf(testing::HasSubstr("The issuer certificate of a locally looked up "
                                                "certificate could not be found"),
                             testing::EndsWith(", connection:  " + peer.toStdString())));
}

}  // namespace
