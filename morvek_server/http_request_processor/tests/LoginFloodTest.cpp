#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QProcess>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "LoginThrottle.h"
#include "NativeTestClient.h"
#include "PasswordVerifier.h"
#include "UserEngine.h"
#include "WaitUntil.h"
#include "WebApiTestSupport.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"

namespace {

using client_server_protocol::LoginRequest;
using client_server_protocol::LoginResponse;
using test_support::NativeTestClient;
using web_api_test::basicAuthorization;
using web_api_test::CurlAnswer;
using web_api_test::parsed;

const QHostAddress kLoopback(QHostAddress::LocalHost);
const QString kAdmin = QStringLiteral("admin");

QList<QSharedPointer<LoginResponse>> loginResponses(const NativeTestClient &client) {
  QList<QSharedPointer<LoginResponse>> found;
  for (const auto &message : client.receivedMessages()) {
    if (auto response = message.dynamicCast<LoginResponse>()) {
      found.append(response);
    }
  }
  return found;
}

QStringList loginRouteArguments(const QString &userName, const QString &password) {
  return {QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
          QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"),
          QStringLiteral(R"({"userName": "%1", "password": "%2"})").arg(userName, password)};
}

QStringList basicArguments(const QString &userName, const QString &password) {
  return {QStringLiteral("-H"),
          QStringLiteral("Authorization: ") + basicAuthorization(userName, password)};
}

// What the throttle logged about logins.
QStringList loginWarnings(const test_support::LogCapture &log) {
  return log.texts(QtWarningMsg).filter(QStringLiteral("login"));
}

// Every client here comes from 127.0.0.1, natively or over the web API; the name "admin" is
// the one attacked. The throttle's delays wait until the test lets them go.
class LoginFloodTest : public web_api_test::WebApiFixture {
 protected:
  void SetUp() override {
    WebApiFixture::SetUp();
    // Native clients too, as the application wires them.
    QObject::connect(server(), &MorvekServer::networkMessage, networkMessageProcessor(),
                     &NetworkMessageProcessor::onNetworkMessage);
    addUserWithPassword(1, kAdmin, QStringLiteral("admin-secret"));
    addUserWithPassword(2, QStringLiteral("bob"), QStringLiteral("bob-secret"));
    throttle()->setDelaySchedulerForTests(
        [this](qint64 delayMillis, std::function<void()> continuation) {
          m_delays.emplace_back(delayMillis, std::move(continuation));
        });
  }

  LoginThrottle *throttle() const { return server()->loginThrottle(); }
  int waitingForAdmin() const { return throttle()->waitingCheckCount(kLoopback, kAdmin); }

  std::vector<std::pair<qint64, std::function<void()>>> m_delays;
};

// One client pipelines 40 wrong passwords for admin and leaves. Bob, at the same address, then
// logs in natively, at the login route and with Basic credentials while admin is still slowed
// there; of the client that left nothing is checked or logged any more.
TEST_F(LoginFloodTest, AFloodOfOneNameLeavesTheOtherUsersOfItsAddressIn) {
  test_support::LogCapture log;
  constexpr int kFloodSize = 40;
  auto attacker = std::make_unique<NativeTestClient>();
  ASSERT_NE(connectClient(attacker.get()), nullptr);
  for (int i = 0; i < kFloodSize; ++i) {
    attacker->send(LoginRequest(attacker->nextRequestId(), kAdmin, QStringLiteral("wrong"),
                                ClientType::Windows, QString(), false));
  }
  // The free failures are checked, four wait for the name, the rest fail at once.
  ASSERT_TRUE(test_support::waitUntil(
      [&] {
        return loginResponses(*attacker).size() ==
               kFloodSize - LoginThrottle::kMaxWaitingChecksPerName;
      },
      120000));
  for (const auto &response : loginResponses(*attacker)) {
    EXPECT_EQ(response->status(), LoginResponseStatus::InvalidPasswordError);
  }
  EXPECT_EQ(waitingForAdmin(), LoginThrottle::kMaxWaitingChecksPerName);
  ASSERT_EQ(m_delays.size(), 1u);

  const quint64 checksAtLeaving = PasswordVerifier::verificationCount();
  attacker.reset();
  ASSERT_TRUE(test_support::waitUntil([&] { return waitingForAdmin() == 0; }));
  log.clear();
  // The waits that were under way for it end with nothing to check.
  for (size_t i = 0; i < m_delays.size(); ++i) {
    m_delays.at(i).second();
  }

  NativeTestClient bob;
  ASSERT_NE(connectClient(&bob), nullptr);
  const QSharedPointer<LoginResponse> native =
      bob.logIn(QStringLiteral("bob"), QStringLiteral("bob-secret"));
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->status(), LoginResponseStatus::Success);
  const CurlAnswer route = curl(QStringLiteral("/api/v1/login"),
                                loginRouteArguments(QStringLiteral("bob"), QStringLiteral("bob-secret")));
  EXPECT_EQ(route.json(), parsed(R"({"httpStatusCode": 200, "userId": 2})"));
  const CurlAnswer basic = curl(QStringLiteral("/api/v1/status"),
                                basicArguments(QStringLiteral("bob"), QStringLiteral("bob-secret")));
  EXPECT_EQ(basic.json(), parsed(R"({"httpStatusCode": 200, "userId": 2})"));
  // Bob's three, nothing of the client that left.
  EXPECT_EQ(PasswordVerifier::verificationCount() - checksAtLeaving, 3u);
  EXPECT_EQ(loginWarnings(log), QStringList());

  // Admin is still slowed at the address: its next check, the right password, waits first.
  const qint64 delay = throttle()->delayBeforeNextCheck(kLoopback, kAdmin);
  EXPECT_GE(delay, LoginThrottle::kFirstDelayMillis);
  NativeTestClient admin;
  ASSERT_NE(connectClient(&admin), nullptr);
  const qint32 requestId = admin.nextRequestId();
  const size_t delaysBefore = m_delays.size();
  admin.send(LoginRequest(requestId, kAdmin, QStringLiteral("admin-secret"), ClientType::Windows,
                          QString(), false));
  ASSERT_TRUE(test_support::waitUntil([&] { return m_delays.size() == delaysBefore + 1; }));
  EXPECT_EQ(m_delays.back().first, delay);
  EXPECT_TRUE(loginResponses(admin).isEmpty());
  m_delays.back().second();
  ASSERT_TRUE(test_support::waitUntil([&] { return !loginResponses(admin).isEmpty(); }));
  EXPECT_EQ(loginResponses(admin).first()->requestId(), requestId);
  EXPECT_EQ(loginResponses(admin).first()->status(), LoginResponseStatus::Success);
}

// A web login whose client leaves while it waits for the slowed name is dropped: no check, no
// log line, and the name's wait is not grown by it.
TEST_F(LoginFloodTest, AWebLoginWhoseClientLeftIsNotChecked) {
  test_support::LogCapture log;
  const User adminUser = engine()->userEngine()->userByUserName(kAdmin);
  QObject context;
  int failures = 0;
  for (int attempt = 0; attempt < LoginThrottle::kFreeFailureCount; ++attempt) {
    throttle()->checkPassword(kLoopback, kAdmin, adminUser, QStringLiteral("wrong"), &context,
                              [&failures](bool) { ++failures; });
    ASSERT_TRUE(test_support::waitUntil([&] { return failures == attempt + 1; }));
  }
  const qint64 delay = throttle()->delayBeforeNextCheck(kLoopback, kAdmin);
  const struct {
    const char *name;
    QString target;
    QStringList arguments;
  } cases[] = {
      {"login route", QStringLiteral("/api/v1/login"),
       loginRouteArguments(kAdmin, QStringLiteral("admin-secret"))},
      {"Basic", QStringLiteral("/api/v1/status"),
       basicArguments(kAdmin, QStringLiteral("admin-secret"))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    const quint64 checksBefore = PasswordVerifier::verificationCount();
    const size_t delaysBefore = m_delays.size();
    const std::unique_ptr<QProcess> client = startCurl(c.target, c.arguments);
    ASSERT_TRUE(test_support::waitUntil([&] { return waitingForAdmin() == 1; }, 60000));
    ASSERT_EQ(m_delays.size(), delaysBefore + 1);
    EXPECT_EQ(m_delays.back().first, delay);
    client->kill();
    ASSERT_TRUE(test_support::waitUntil([&] { return waitingForAdmin() == 0; }));
    m_delays.back().second();
    QCoreApplication::processEvents();
    EXPECT_EQ(PasswordVerifier::verificationCount(), checksBefore);
    EXPECT_EQ(loginWarnings(log), QStringList());
    EXPECT_EQ(throttle()->delayBeforeNextCheck(kLoopback, kAdmin), delay);
    ASSERT_TRUE(
        test_support::waitUntil([&] { return client->state() == QProcess::NotRunning; }));
  }
}

}  // namespace
