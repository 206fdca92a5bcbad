// Directory logins of native clients against a real slapd.
#include <gmock/gmock.h>

#include <QPointer>
#include <memory>

#include "DirectoryServerOptions.h"
#include "LogCapture.h"
#include "NetworkMessageProcessor.h"
#include "RequestHandlerTestSupport.h"
#include "SlapdTestServer.h"
#include "UserEngine.h"

using namespace client_server_protocol;
using network_message_processor_test::ServerTestFixture;
using test_support::LogCapture;
using test_support::NativeTestClient;
using test_support::SlapdTestServer;

namespace {

class DirectoryLoginTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_processor = wireProcessor();
    m_slapd = std::make_unique<SlapdTestServer>();
    ASSERT_TRUE(m_slapd->isRunning());
    ASSERT_TRUE(m_slapd->add(
        SlapdTestServer::personLdif("Ann Lee", "alee", "ann pw", {"givenName: Ann"}) +
        SlapdTestServer::personLdif("Upper", "JSmith", "pw") +
        SlapdTestServer::personLdif("Lower", "jsmith", "pw")));
    setOptions(SlapdTestServer::kRootPassword);
  }

  void TearDown() override {
    m_clients.clear();
    delete m_processor;
    m_slapd.reset();
    ServerTestFixture::TearDown();
  }

  // Directory login on, synchronisation off.
  void setOptions(const QString &adminPassword) {
    engine()->serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
        true, HostPort(QStringLiteral("127.0.0.1"), m_slapd->port()), false,
        SlapdTestServer::kRootDn, adminPassword, SlapdTestServer::kPeopleDn,
        QStringLiteral("uid"), false, 3600000, DirectoryFieldMapping::defaultMapping()));
  }

  QSharedPointer<LoginResponse> logIn(const QString &userName, const QString &password,
                                      TcpConnection **connection = nullptr) {
    m_clients.push_back(std::make_unique<NativeTestClient>());
    TcpConnection *connected = connectClient(m_clients.back().get());
    if (connection != nullptr) {
      *connection = connected;
    }
    return m_clients.back()->logIn(userName, password);
  }

  User user(const QString &userName) { return engine()->userEngine()->userByUserName(userName); }

  NetworkMessageProcessor *m_processor = nullptr;
  std::unique_ptr<SlapdTestServer> m_slapd;
  std::vector<std::unique_ptr<NativeTestClient>> m_clients;
};

TEST_F(DirectoryLoginTest, TheDirectoryDecidesAndTheLocalUserFollowsIt) {
  TcpConnection *connection = nullptr;
  const auto response = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"), &connection);
  ASSERT_NE(response, nullptr);
  ASSERT_EQ(response->status(), LoginResponseStatus::Success);
  const User alee = user(QStringLiteral("alee"));
  EXPECT_EQ(response->userId(), alee.userId());
  EXPECT_EQ(connection->userSessionId(), response->userSessionId());
  EXPECT_TRUE(alee.properties().m_isUserFromDirectoryServer);
  EXPECT_EQ(alee.properties().m_firstName, "Ann");
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("ann pw"), alee.passwordHash()));

  const struct {
    const char *name;
    QString userName;
    QString password;
    LoginResponseStatus status;
  } cases[] = {
      {"wrong password", QStringLiteral("alee"), QStringLiteral("wrong"),
       LoginResponseStatus::DirectoryServerInvalidCredentialsError},
      {"empty password", QStringLiteral("alee"), QString(),
       LoginResponseStatus::DirectoryServerInvalidCredentialsError},
      {"no entry", QStringLiteral("nobody"), QStringLiteral("pw"),
       LoginResponseStatus::NoSuchUserError},
      {"two entries", QStringLiteral("jsmith"), QStringLiteral("pw"),
       LoginResponseStatus::DirectoryServerDuplicateUsersError},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto refused = logIn(c.userName, c.password);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->status(), c.status);
    EXPECT_EQ(refused->userId(), -1);
    EXPECT_TRUE(refused->userSessionId().isEmpty());
    // Only the administrator binds, but for the wrong password.
    EXPECT_EQ(log.texts(QtDebugMsg).filter("Directory Server binding, DN:").size(),
              c.status == LoginResponseStatus::DirectoryServerInvalidCredentialsError &&
                      !c.password.isEmpty()
                  ? 2
                  : 1);
  }
  EXPECT_EQ(user(QStringLiteral("alee")), alee);
  EXPECT_TRUE(user(QStringLiteral("jsmith")).isNull());
  EXPECT_TRUE(user(QStringLiteral("nobody")).isNull());
}

TEST_F(DirectoryLoginTest, ANewDirectoryPasswordIsStoredAndTheNewSessionSurvives) {
  const auto first = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->status(), LoginResponseStatus::Success);
  const QPointer<UserSession> oldSession =
      userSessionPool()->userSessionByUserSessionId(first->userSessionId());
  ASSERT_FALSE(oldSession.isNull());

  // The same password again stores nothing and ends nobody's session.
  const User before = user(QStringLiteral("alee"));
  const auto again = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->status(), LoginResponseStatus::Success);
  EXPECT_EQ(user(QStringLiteral("alee")), before);

  ASSERT_TRUE(m_slapd->modify(QStringLiteral("dn: %1\nchangetype: modify\nreplace: userPassword\n"
                                             "userPassword: new pw\n")
                                  .arg(SlapdTestServer::personDn("Ann Lee"))));
  const auto changed = logIn(QStringLiteral("alee"), QStringLiteral("new pw"));
  ASSERT_NE(changed, nullptr);
  ASSERT_EQ(changed->status(), LoginResponseStatus::Success);
  EXPECT_TRUE(User::verifyPassword(QStringLiteral("new pw"),
                                   user(QStringLiteral("alee")).passwordHash()));
  // The sessions of the moment of the change end; the login's own session was made after it.
  EXPECT_TRUE(test_support::waitUntil([&] { return oldSession.isNull(); }));
  EXPECT_NE(userSessionPool()->userSessionByUserSessionId(changed->userSessionId()), nullptr);
}

TEST_F(DirectoryLoginTest, DirectoryFailuresHaveTheirStatuses) {
  setOptions(QStringLiteral("wrong admin password"));
  const auto misconfigured = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(misconfigured, nullptr);
  EXPECT_EQ(misconfigured->status(), LoginResponseStatus::DirectoryServerMisconfigurationError);

  setOptions(SlapdTestServer::kRootPassword);
  m_slapd->stop();
  const auto unavailable = logIn(QStringLiteral("alee"), QStringLiteral("ann pw"));
  ASSERT_NE(unavailable, nullptr);
  EXPECT_EQ(unavailable->status(), LoginResponseStatus::DirectoryServerUnavailableError);
  EXPECT_TRUE(user(QStringLiteral("alee")).isNull());
}

}  // namespace
