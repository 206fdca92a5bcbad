#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QSet>
#include <functional>
#include <vector>

#include "DataFrame.h"
#include "DirectoryServerOptions.h"
#include "PresenceStatusManager.h"
#include "LogCapture.h"
#include "LoginThrottle.h"
#include "MonotonicClock.h"
#include "PasswordVerifier.h"
#include "MemoryInUse.h"
#include "NetworkMessageProcessor.h"
#include "RequestHandlerTestSupport.h"
#include "ServerErrorEvent.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UserEngine.h"
#include "core/NetworkMessageType.h"
#include "diagnostics/ping/TcpPingResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "diagnostics/ping/TcpPingRequest.h"

using namespace client_server_protocol;
using network_message_processor_test::ServerTestFixture;
using test_support::NativeTestClient;

namespace {

const QString kPassword = QStringLiteral("correct horse");
// What a flood may add to the server's memory beyond the limits its connections have: logs,
// allocator slack, the clients' own buffers in this process.
constexpr qint64 kMemoryMargin = qint64(32) << 20;

// The hash is slow on purpose: one for the whole program.
const QString &passwordHash() {
  static const QString hash = User::passwordHashFromPassword(kPassword);
  return hash;
}

// A real server with the processor wired to it as the application wires it, and native clients
// that talk to it over TLS.
class HandshakeLoginLogoutTest : public ServerTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    m_processor = wireProcessor();
    addAccount(2, QStringLiteral("alice"));
    addAccount(3, QStringLiteral("bob"), UserStatus::Suspended);
  }

  void TearDown() override {
    m_clients.clear();
    delete m_processor;
    ServerTestFixture::TearDown();
  }

  void addAccount(qint64 userId, const QString &userName, UserStatus status = UserStatus::Active,
                  bool isUserFromDirectoryServer = false) {
    UserProperties properties;
    properties.m_isUserFromDirectoryServer = isUserFromDirectoryServer;
    storage()->userDao()->insertOrReplaceUser(
        User(userId, userName, passwordHash(), status, false, properties, 1000, 1000));
  }

  void enableDirectoryLogin() {
    engine()->serverPropertyEngine()->setDirectoryServerOptions(DirectoryServerOptions(
        true, HostPort(QStringLiteral("127.0.0.1"), 1), false, QStringLiteral("cn=admin"),
        QStringLiteral("admin secret"), QStringLiteral("dc=example"), QStringLiteral("uid"),
        false, 0, DirectoryServerOptions::defaultOptions().fieldMapping()));
  }

  // A connected client and the server's side of its connection.
  NativeTestClient *connectNewClient(TcpConnection **connection = nullptr) {
    m_clients.push_back(std::make_unique<NativeTestClient>());
    NativeTestClient *client = m_clients.back().get();
    TcpConnection *connected = connectClient(client);
    EXPECT_NE(connected, nullptr);
    if (connection != nullptr) {
      *connection = connected;
    }
    return client;
  }

  template <typename M>
  static QList<QSharedPointer<M>> receivedOfClass(const NativeTestClient &client) {
    QList<QSharedPointer<M>> found;
    for (const auto &message : client.receivedMessages()) {
      if (auto typed = message.dynamicCast<M>()) {
        found.append(typed);
      }
    }
    return found;
  }

  NetworkMessageProcessor *m_processor = nullptr;
  std::vector<std::unique_ptr<NativeTestClient>> m_clients;
};

TEST_F(HandshakeLoginLogoutTest, HandshakeAnswersTheSupportedRangeAndRecordsTheClientsVersion) {
  TcpConnection *connection = nullptr;
  NativeTestClient *client = connectNewClient(&connection);
  const QByteArray serverId = engine()->serverPropertyEngine()->serverId();
  ASSERT_FALSE(serverId.isEmpty());
  const struct {
    qint32 version;
    ResponseError error;
  } cases[] = {
      {21, ResponseError()},
      {20, ResponseError(QStringLiteral("Unsupported protocol version provided by client: 20; "
                                        "while server expects protocol version from 21 to 21"))},
      {21, ResponseError()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.version);
    const QSharedPointer<HandshakeResponse> response = client->handshake(c.version);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->error(), c.error);
    EXPECT_EQ(response->minProtocolVersionSupportedByServer(), 21);
    EXPECT_EQ(response->maxProtocolVersionSupportedByServer(), 21);
    EXPECT_TRUE(response->redirectHostPort().isNull());
    EXPECT_EQ(response->serverId(), serverId);
    EXPECT_EQ(response->networkMessageTypesSupportedByServer(), NetworkMessageType::allValues());
    EXPECT_TRUE(response->networkMessageTypesSupportedByServer().contains(
        NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
    // Each handshake overwrites the last one's version; a refused one keeps the connection.
    EXPECT_EQ(connection->clientProtocolVersion(), c.version);
    EXPECT_TRUE(client->isConnected());
  }
}

TEST_F(HandshakeLoginLogoutTest, LocalLoginStatuses) {
  const struct {
    const char *name;
    QString userName;
    QString password;
    LoginResponseStatus status;
  } cases[] = {
      {"unknown user", QStringLiteral("nobody"), kPassword, LoginResponseStatus::NoSuchUserError},
      {"wrong password", QStringLiteral("alice"), QStringLiteral("wrong"),
       LoginResponseStatus::InvalidPasswordError},
      // The status comes before the password.
      {"suspended, right password", QStringLiteral("bob"), kPassword,
       LoginResponseStatus::AccountIsNotActiveError},
      {"suspended, wrong password", QStringLiteral("bob"), QStringLiteral("wrong"),
       LoginResponseStatus::AccountIsNotActiveError},
  };
  TcpConnection *connection = nullptr;
  NativeTestClient *client = connectNewClient(&connection);
  ASSERT_NE(client->handshake(), nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QSharedPointer<LoginResponse> response = client->logIn(c.userName, c.password);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->status(), c.status);
    EXPECT_TRUE(response->userSessionId().isEmpty());
    EXPECT_EQ(response->userId(), -1);
    EXPECT_FALSE(response->isCloudModeEnabled());
    EXPECT_TRUE(connection->userSessionId().isEmpty());
    EXPECT_TRUE(client->isConnected());
  }
  EXPECT_EQ(userSessionPool()->userSessionCount(), 0);

  // The same connection may try again.
  const QSharedPointer<LoginResponse> response = client->logIn(QStringLiteral("alice"), kPassword);
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->status(), LoginResponseStatus::Success);
  EXPECT_EQ(response->userId(), 2);
  EXPECT_EQ(response->userSessionId().size(), 32);
  UserSession *session = userSessionPool()->userSessionByUserSessionId(response->userSessionId());
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->userId(), 2);
  EXPECT_EQ(session->clientType(), ClientType::Windows);
  EXPECT_EQ(connection->userSessionId(), response->userSessionId());
}

TEST_F(HandshakeLoginLogoutTest, MobileDevicesKeepTheirSessionAndGetItsUdpKey) {
  NativeTestClient *first = connectNewClient();
  const auto firstLogin =
      first->logIn(QStringLiteral("alice"), kPassword, ClientType::Android, QStringLiteral("t1"));
  ASSERT_NE(firstLogin, nullptr);
  ASSERT_EQ(firstLogin->status(), LoginResponseStatus::Success);
  UserSession *session = userSessionPool()->userSessionByUserSessionId(firstLogin->userSessionId());
  ASSERT_NE(session, nullptr);
  // The session was made in the login's own turn, before its first key.
  ASSERT_TRUE(test_support::waitUntil([&] { return !session->udpCryptKey().isEmpty(); }));

  // The same phone again, on a new connection: its session, and the key right after.
  NativeTestClient *again = connectNewClient();
  const auto secondLogin =
      again->logIn(QStringLiteral("alice"), kPassword, ClientType::Android, QStringLiteral("t1"));
  ASSERT_NE(secondLogin, nullptr);
  EXPECT_EQ(secondLogin->userSessionId(), firstLogin->userSessionId());
  EXPECT_EQ(userSessionPool()->userSessionCount(), 1);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !receivedOfClass<UdpCryptKeyChangedEvent>(*again).isEmpty(); }));
  EXPECT_EQ(receivedOfClass<UdpCryptKeyChangedEvent>(*again).first()->udpCryptKey(),
            session->udpCryptKey());
  const QList<QSharedPointer<NetworkMessage>> received = again->receivedMessages();
  ASSERT_GE(received.size(), 3);
  EXPECT_EQ(received.at(1)->type(), NetworkMessageType::LoginResponse);
  EXPECT_EQ(received.at(2)->type(), NetworkMessageType::UdpCryptKeyChangedEvent);

  // Another device token, and desktops, get sessions of their own.
  const struct {
    ClientType clientType;
    QString token;
  } others[] = {{ClientType::Android, QStringLiteral("t2")},
                {ClientType::Windows, QStringLiteral("t1")},
                {ClientType::Windows, QStringLiteral("t1")}};
  QSet<QByteArray> sessionIds = {firstLogin->userSessionId()};
  for (const auto &other : others) {
    const auto login = connectNewClient()->logIn(QStringLiteral("alice"), kPassword,
                                                 other.clientType, other.token);
    ASSERT_NE(login, nullptr);
    sessionIds.insert(login->userSessionId());
  }
  EXPECT_EQ(sessionIds.size(), 4);
  EXPECT_EQ(userSessionPool()->userSessionCount(), 4);
}

TEST_F(HandshakeLoginLogoutTest, WithDirectoryLoginOnLocalAccountsStillLogInLocally) {
  addAccount(4, QStringLiteral("carol"), UserStatus::Active, true);
  enableDirectoryLogin();
  const struct {
    QString userName;
    QString password;
    LoginResponseStatus status;
  } cases[] = {
      {QStringLiteral("alice"), kPassword, LoginResponseStatus::Success},
      {QStringLiteral("alice"), QStringLiteral("wrong"), LoginResponseStatus::InvalidPasswordError},
      // Names the local table does not have, and users that came from the directory, ask the
      // directory, which nothing answers on port 1.
      {QStringLiteral("nobody"), kPassword, LoginResponseStatus::DirectoryServerUnavailableError},
      {QStringLiteral("carol"), kPassword, LoginResponseStatus::DirectoryServerUnavailableError},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.userName.toStdString());
    TcpConnection *connection = nullptr;
    NativeTestClient *client = connectNewClient(&connection);
    const QSharedPointer<LoginResponse> response = client->logIn(c.userName, c.password);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->status(), c.status);
    if (c.status == LoginResponseStatus::Success) {
      EXPECT_EQ(connection->userSessionId(), response->userSessionId());
    } else {
      EXPECT_EQ(response->userId(), -1);
      EXPECT_TRUE(response->userSessionId().isEmpty());
      EXPECT_TRUE(connection->userSessionId().isEmpty());
    }
  }
}

TEST_F(HandshakeLoginLogoutTest, TheLoginGateRefusesNewConnectionsUntilTheyBelongToASession) {
  NativeTestClient *client = connectNewClient();
  const LogoutRequest early(client->nextRequestId());
  client->send(early);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !receivedOfClass<ServerErrorEvent>(*client).isEmpty(); }));
  EXPECT_EQ(receivedOfClass<ServerErrorEvent>(*client).first()->explanation(),
            "You need to login first to perform this action: " + early.toString());
  EXPECT_TRUE(receivedOfClass<LogoutResponse>(*client).isEmpty());
  EXPECT_TRUE(client->isConnected());
}

TEST_F(HandshakeLoginLogoutTest, InitConnectionAttachesAConnectionToALiveSessionOnly) {
  NativeTestClient *owner = connectNewClient();
  ASSERT_NE(owner->logIn(QStringLiteral("alice"), kPassword), nullptr);
  ASSERT_FALSE(owner->userSessionId().isEmpty());

  const struct {
    const char *name;
    QByteArray userSessionId;
    InitConnectionResponse::Status status;
  } cases[] = {
      {"empty id", QByteArray(), InitConnectionResponse::Status::NoSuchUserSessionError},
      {"unknown id", QByteArray(32, 'x'), InitConnectionResponse::Status::NoSuchUserSessionError},
      {"live session", owner->userSessionId(), InitConnectionResponse::Status::Success},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TcpConnection *connection = nullptr;
    NativeTestClient *client = connectNewClient(&connection);
    const auto response = client->sendAndWaitForResponse(
        InitConnectionRequest(client->nextRequestId(), c.userSessionId));
    ASSERT_NE(response.dynamicCast<InitConnectionResponse>(), nullptr);
    EXPECT_EQ(response.dynamicCast<InitConnectionResponse>()->status(), c.status);
    const bool isAttached = c.status == InitConnectionResponse::Status::Success;
    EXPECT_EQ(connection->userSessionId(), isAttached ? c.userSessionId : QByteArray());
  }
}

TEST_F(HandshakeLoginLogoutTest, LogoutAnswersThenTheSessionEndsAndItsConnectionsClose) {
  NativeTestClient *client = connectNewClient();
  ASSERT_NE(client->logIn(QStringLiteral("alice"), kPassword), nullptr);
  const QByteArray userSessionId = client->userSessionId();
  NativeTestClient *attached = connectNewClient();
  ASSERT_NE(attached->sendAndWaitForResponse(
                InitConnectionRequest(attached->nextRequestId(), userSessionId)),
            nullptr);
  // Another session of the same user stays.
  NativeTestClient *elsewhere = connectNewClient();
  ASSERT_NE(elsewhere->logIn(QStringLiteral("alice"), kPassword), nullptr);

  const QSharedPointer<LogoutResponse> response = client->logOut();
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->error(), ResponseError());
  EXPECT_TRUE(client->waitForDisconnected());
  EXPECT_TRUE(attached->waitForDisconnected());
  EXPECT_EQ(userSessionPool()->userSessionByUserSessionId(userSessionId), nullptr);
  EXPECT_EQ(userSessionPool()->userSessionCount(), 1);
  EXPECT_TRUE(elsewhere->isConnected());

  // A session id that has ended attaches nothing any more.
  NativeTestClient *late = connectNewClient();
  const auto initConnection = late->sendAndWaitForResponse(
      InitConnectionRequest(late->nextRequestId(), userSessionId));
  ASSERT_NE(initConnection.dynamicCast<InitConnectionResponse>(), nullptr);
  EXPECT_EQ(initConnection.dynamicCast<InitConnectionResponse>()->status(),
            InitConnectionResponse::Status::NoSuchUserSessionError);
}

TEST_F(HandshakeLoginLogoutTest, ALoginOnABoundConnectionLeavesNoSessionBehind) {
  NativeTestClient *client = connectNewClient();
  const auto first = client->logIn(QStringLiteral("alice"), kPassword);
  ASSERT_NE(first, nullptr);
  const auto second = client->logIn(QStringLiteral("alice"), kPassword);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->status(), LoginResponseStatus::Success);
  EXPECT_NE(second->userSessionId(), first->userSessionId());
  EXPECT_EQ(userSessionPool()->userSessionCount(), 2);

  client->socket()->disconnectFromHost();
  ASSERT_TRUE(test_support::waitUntil([&] { return userSessionPool()->userSessionCount() == 0; }));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return server()->presenceStatusManager()->presenceStatus(2) == PresenceStatus::Offline;
  }));
}

TEST_F(HandshakeLoginLogoutTest, AWrongPasswordFloodLeavesAnotherClientAnswered) {
  // The flood's later checks would wait up to half a minute each; here they go on at once.
  server()->loginThrottle()->setDelaySchedulerForTests(
      [](qint64, std::function<void()> continuation) { continuation(); });
  NativeTestClient *loggedIn = connectNewClient();
  ASSERT_NE(loggedIn->logIn(QStringLiteral("alice"), kPassword), nullptr);
  NativeTestClient *flood = connectNewClient();
  test_support::MemoryGrowth memory;
  constexpr int kFloodSize = 40;
  for (int i = 0; i < kFloodSize; ++i) {
    flood->send(LoginRequest(flood->nextRequestId(), QStringLiteral("alice"),
                             QStringLiteral("wrong"), ClientType::Windows, QString(), false));
  }
  const auto answered = [&] { return receivedOfClass<LoginResponse>(*flood).size(); };
  ASSERT_TRUE(test_support::waitUntil([&] { return answered() > 0; }));
  const auto ping = loggedIn->sendAndWaitForResponse(TcpPingRequest(loggedIn->nextRequestId(), 0, 0));
  ASSERT_NE(ping, nullptr);
  // Answered while the flood lasts.
  EXPECT_LT(answered(), kFloodSize);
  // Behind the ping that opened the connection.
  // Each check is slow on purpose, the more so under the sanitizers.
  ASSERT_TRUE(flood->waitForPayloads(kFloodSize + 1, 180000));
  for (const auto &response : receivedOfClass<LoginResponse>(*flood)) {
    EXPECT_EQ(response->status(), LoginResponseStatus::InvalidPasswordError);
  }
  EXPECT_LT(memory.peak(), kMemoryMargin) << memory.peak();
}

// What the throttle logs for a failed check from the test clients' address.
QString failedLoginText(const QString &quotedUserName) {
  return QStringLiteral("Failed login for user ") + quotedUserName +
         QStringLiteral(" from 127.0.0.1");
}

// Both answers cost one check of a hash of today's strength, so their times do not tell
// which names exist; each is logged with the name as QDebug quotes it.
TEST_F(HandshakeLoginLogoutTest, AnUnknownNameCostsOneHashCheckAsAWrongPasswordDoes) {
  const struct {
    const char *name;
    QString userName;
    LoginResponseStatus status;
    QString quotedUserName;
  } cases[] = {
      {"unknown user", QStringLiteral("nobody"), LoginResponseStatus::NoSuchUserError,
       QStringLiteral("\"nobody\"")},
      {"wrong password", QStringLiteral("alice"), LoginResponseStatus::InvalidPasswordError,
       QStringLiteral("\"alice\"")},
      {"name that would forge a line", QStringLiteral("eve\"\n12:00:00:000 Info x"),
       LoginResponseStatus::NoSuchUserError,
       QStringLiteral("\"eve\\\"\\n12:00:00:000 Info x\"")},
  };
  NativeTestClient *client = connectNewClient();
  ASSERT_NE(client->handshake(), nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    test_support::LogCapture log;
    const quint64 checksBefore = PasswordVerifier::verificationCount();
    const QSharedPointer<LoginResponse> response =
        client->logIn(c.userName, QStringLiteral("wrong"));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->status(), c.status);
    EXPECT_EQ(PasswordVerifier::verificationCount() - checksBefore, 1u);
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{failedLoginText(c.quotedUserName)});
  }
}

// Past the free failures each further check of the name from the address waits first, on the
// throttle's timer (here the test's scheduler), the wait doubling; the right password still
// gets in and forgets the failures.
TEST_F(HandshakeLoginLogoutTest, RepeatedWrongPasswordsAreLoggedAndSlowedButNeverLockTheAccount) {
  std::vector<std::pair<qint64, std::function<void()>>> delays;
  LoginThrottle *throttle = server()->loginThrottle();
  throttle->setDelaySchedulerForTests(
      [&delays](qint64 delayMillis, std::function<void()> continuation) {
        delays.emplace_back(delayMillis, std::move(continuation));
      });
  NativeTestClient *client = connectNewClient();
  ASSERT_NE(client->handshake(), nullptr);
  const auto loginResponse = [client](qint32 requestId) {
    for (const auto &message : client->receivedMessages()) {
      if (const auto response = message.dynamicCast<LoginResponse>();
          response != nullptr && response->requestId() == requestId) {
        return response;
      }
    }
    return QSharedPointer<LoginResponse>();
  };
  // Sends a login that waits and lets it go once the test has seen it wait.
  const auto delayedLogin = [&](const QString &password, qint64 expectedDelay) {
    const qint32 requestId = client->nextRequestId();
    const size_t delaysBefore = delays.size();
    client->send(LoginRequest(requestId, QStringLiteral("alice"), password, ClientType::Windows,
                              QString(), false));
    EXPECT_TRUE(test_support::waitUntil([&] { return delays.size() > delaysBefore; }));
    if (delays.size() == delaysBefore) {
      return QSharedPointer<LoginResponse>();
    }
    EXPECT_EQ(delays.back().first, expectedDelay);
    // Not answered while it waits, though a ping sent behind it is.
    EXPECT_NE(client->sendAndWaitForResponse(TcpPingRequest(client->nextRequestId(), 0, 0)),
              nullptr);
    EXPECT_EQ(loginResponse(requestId), nullptr);
    delays.back().second();
    EXPECT_TRUE(test_support::waitUntil([&] { return loginResponse(requestId) != nullptr; }));
    return loginResponse(requestId);
  };

  test_support::LogCapture log;
  for (int attempt = 1; attempt <= LoginThrottle::kFreeFailureCount; ++attempt) {
    SCOPED_TRACE(attempt);
    const QSharedPointer<LoginResponse> response =
        client->logIn(QStringLiteral("alice"), QStringLiteral("wrong"));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->status(), LoginResponseStatus::InvalidPasswordError);
  }
  EXPECT_TRUE(delays.empty());
  // The twelfth waits for the first delay; its answer is the same as the others'.
  const QSharedPointer<LoginResponse> twelfth =
      delayedLogin(QStringLiteral("wrong"), LoginThrottle::kFirstDelayMillis);
  ASSERT_NE(twelfth, nullptr);
  EXPECT_EQ(twelfth->status(), LoginResponseStatus::InvalidPasswordError);
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList(12, failedLoginText(QStringLiteral("\"alice\""))));
  // Another name from the same address, and the name from another address, do not wait.
  EXPECT_EQ(throttle->delayBeforeNextCheck(QHostAddress(QHostAddress::LocalHost),
                                           QStringLiteral("bob")),
            0);
  EXPECT_EQ(throttle->delayBeforeNextCheck(QHostAddress(QStringLiteral("127.0.0.2")),
                                           QStringLiteral("alice")),
            0);

  const QSharedPointer<LoginResponse> right =
      delayedLogin(kPassword, 2 * LoginThrottle::kFirstDelayMillis);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->status(), LoginResponseStatus::Success);
  EXPECT_EQ(throttle->delayBeforeNextCheck(QHostAddress(QHostAddress::LocalHost),
                                           QStringLiteral("alice")),
            0);
  EXPECT_EQ(log.texts(QtWarningMsg).size(), 12);
}

// The delay doubles up to its cap, and failures older than the window no longer count.
TEST_F(HandshakeLoginLogoutTest, TheDelayDoublesToItsCapAndFailuresLeaveWithTheWindow) {
  FixedMonotonicClock clock(1'000'000);
  LoginThrottle *throttle = server()->loginThrottle();
  std::vector<qint64> delays;
  throttle->setDelaySchedulerForTests(
      [&delays](qint64 delayMillis, std::function<void()> continuation) {
        delays.push_back(delayMillis);
        continuation();
      });
  test_support::LogCapture quiet;
  const QHostAddress peer(QStringLiteral("192.0.2.7"));
  QObject context;
  qint64 now = 1'000'000;
  for (int attempt = 1; attempt <= 19; ++attempt) {
    bool isChecked = false;
    throttle->checkPassword(peer, QStringLiteral("nobody"), User(), kPassword, &context,
                            [&isChecked](bool) { isChecked = true; });
    ASSERT_TRUE(test_support::waitUntil([&] { return isChecked; }));
    now += 1000;
    clock.set(now);
  }
  EXPECT_THAT(delays, testing::ElementsAre(1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000));
  clock.set(now + LoginThrottle::kFailureWindowMillis);
  EXPECT_EQ(throttle->delayBeforeNextCheck(peer, QStringLiteral("nobody")), 0);
}

// A name slowed at an address goes one check at a time, and its wait holds none of the
// address's two places: the address's other names run at once, two at a time, the rest in order
// for a place. At most four checks of the slowed name wait; a further one fails at once,
// unchecked, logged once for the burst.
TEST_F(HandshakeLoginLogoutTest, ASlowedNameWaitsAloneAndAtMostFourOfItWait) {
  LoginThrottle *throttle = server()->loginThrottle();
  std::vector<std::pair<qint64, std::function<void()>>> held;
  throttle->setDelaySchedulerForTests(
      [&held](qint64 delayMillis, std::function<void()> continuation) {
        held.emplace_back(delayMillis, std::move(continuation));
      });
  test_support::LogCapture log;
  const QHostAddress flooding(QStringLiteral("192.0.2.1"));
  QObject context;
  std::vector<QString> answered;
  const auto check = [&](const QString &userName, const QString &tag) {
    throttle->checkPassword(flooding, userName, User(), kPassword, &context,
                            [&answered, tag](bool) { answered.push_back(tag); });
  };
  for (int attempt = 0; attempt < LoginThrottle::kFreeFailureCount; ++attempt) {
    check(QStringLiteral("x"), QStringLiteral("free"));
    ASSERT_TRUE(test_support::waitUntil([&] { return answered.size() == size_t(attempt + 1); }));
  }
  answered.clear();
  log.clear();
  const quint64 checksBefore = PasswordVerifier::verificationCount();

  for (int i = 1; i <= LoginThrottle::kMaxWaitingChecksPerName + 2; ++i) {
    check(QStringLiteral("x"), QStringLiteral("x%1").arg(i));
  }
  EXPECT_THAT(answered, testing::ElementsAre(QStringLiteral("x5"), QStringLiteral("x6")));
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.at(0).first, LoginThrottle::kFirstDelayMillis);
  EXPECT_EQ(throttle->waitingCheckCount(flooding, QStringLiteral("x")), 4);
  EXPECT_EQ(throttle->runningCheckCount(flooding), 0);
  EXPECT_EQ(PasswordVerifier::verificationCount(), checksBefore);
  EXPECT_EQ(log.texts(QtWarningMsg),
            QStringList{QStringLiteral("Too many logins wait for user \"x\" from 192.0.2.1; more "
                                       "fail unchecked")});

  check(QStringLiteral("y"), QStringLiteral("y"));
  check(QStringLiteral("z"), QStringLiteral("z"));
  check(QStringLiteral("w"), QStringLiteral("w"));
  EXPECT_EQ(throttle->runningCheckCount(flooding), 2);
  ASSERT_TRUE(test_support::waitUntil([&] { return answered.size() == 5; }));
  EXPECT_THAT(answered, testing::IsSupersetOf({QStringLiteral("y"), QStringLiteral("z"),
                                               QStringLiteral("w")}));

  // Once its wait is over the first runs and fails; the next waits twice as long.
  held.at(0).second();
  ASSERT_TRUE(test_support::waitUntil([&] { return held.size() == 2; }));
  EXPECT_EQ(answered.back(), QStringLiteral("x1"));
  EXPECT_EQ(held.at(1).first, 2 * LoginThrottle::kFirstDelayMillis);
  EXPECT_EQ(throttle->waitingCheckCount(flooding, QStringLiteral("x")), 3);
  // Room for one more behind them.
  check(QStringLiteral("x"), QStringLiteral("x7"));
  EXPECT_EQ(throttle->waitingCheckCount(flooding, QStringLiteral("x")), 4);
  EXPECT_EQ(answered.size(), 6u);
}

// A requester that goes takes its checks along, wherever they are: those waiting for a place
// or for their name's delay are dropped unchecked, and those already running answer nobody.
// None is logged or counted as a failure.
TEST_F(HandshakeLoginLogoutTest, ChecksOfARequesterThatLeftLeaveNoTrace) {
  LoginThrottle *throttle = server()->loginThrottle();
  std::vector<std::function<void()>> held;
  throttle->setDelaySchedulerForTests([&held](qint64, std::function<void()> continuation) {
    held.push_back(std::move(continuation));
  });
  test_support::LogCapture log;
  const QHostAddress peer(QStringLiteral("192.0.2.3"));
  QObject staying;
  int failures = 0;
  const auto fail = [&](const QString &userName, int times) {
    for (int attempt = 0; attempt < times; ++attempt) {
      const int before = failures;
      throttle->checkPassword(peer, userName, User(), kPassword, &staying,
                              [&failures](bool) { ++failures; });
      ASSERT_TRUE(test_support::waitUntil([&] { return failures == before + 1; }));
    }
  };
  fail(QStringLiteral("x"), LoginThrottle::kFreeFailureCount);
  // One more failure of "a" would slow it.
  fail(QStringLiteral("a"), LoginThrottle::kFreeFailureCount - 1);
  log.clear();
  const qint64 delay = throttle->delayBeforeNextCheck(peer, QStringLiteral("x"));
  ASSERT_GT(delay, 0);
  const quint64 checksBefore = PasswordVerifier::verificationCount();

  int answers = 0;
  auto leaving = std::make_unique<QObject>();
  // Two run, one waits for a place, and two of the slowed name wait.
  for (const char *userName : {"a", "b", "c", "x", "x"}) {
    throttle->checkPassword(peer, QString::fromLatin1(userName), User(), kPassword,
                            leaving.get(), [&answers](bool) { ++answers; });
  }
  EXPECT_EQ(throttle->runningCheckCount(peer), 2);
  EXPECT_EQ(throttle->waitingCheckCount(peer, QStringLiteral("x")), 2);
  leaving.reset();
  EXPECT_EQ(throttle->waitingCheckCount(peer, QStringLiteral("x")), 0);
  ASSERT_TRUE(test_support::waitUntil([&] { return throttle->runningCheckCount(peer) == 0; }));
  for (size_t i = 0; i < held.size(); ++i) {
    held.at(i)();
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(PasswordVerifier::verificationCount() - checksBefore, 2u);
  EXPECT_EQ(log.texts(QtWarningMsg), QStringList());
  EXPECT_EQ(throttle->delayBeforeNextCheck(peer, QStringLiteral("x")), delay);
  EXPECT_EQ(throttle->delayBeforeNextCheck(peer, QStringLiteral("a")), 0);
}

// A stored hash of an older, smaller count is replaced at the first login that proves the
// password, in the same form; clients see no change of the user.
TEST_F(HandshakeLoginLogoutTest, ALoginWithAWeakerHashStoresOneOfTodaysStrength) {
  struct ProductionStrength {
    ProductionStrength() {
      User::setPasswordHashIterationCountForTests(User::kPasswordHashIterationCount);
    }
    ~ProductionStrength() { User::setPasswordHashIterationCountForTests(m_lowered); }
    const int m_lowered = User::passwordHashIterationCount();
  } strength;
  // "correct horse", salt 00..0f, 80,000 iterations (Python hashlib).
  const QString older = QStringLiteral(
      "$pbkdf2-sha256$i=80000$AAECAwQFBgcICQoLDA0ODw$3y0GvAovu0Fg/kWvragNaeYA0+GpZMAlFq+adKVVVBA");
  storage()->userDao()->insertOrReplaceUser(
      User(4, QStringLiteral("carol"), older, UserStatus::Active, false, UserProperties(), 1000,
           1000));
  NativeTestClient *client = connectNewClient();
  ASSERT_NE(client->handshake(), nullptr);
  const QSharedPointer<LoginResponse> response = client->logIn(QStringLiteral("carol"), kPassword);
  ASSERT_NE(response, nullptr);
  ASSERT_EQ(response->status(), LoginResponseStatus::Success);
  const User stored = engine()->userEngine()->userByUserId(4);
  EXPECT_TRUE(stored.passwordHash().startsWith(QStringLiteral("$pbkdf2-sha256$i=600000$")))
      << stored.passwordHash().toStdString();
  EXPECT_TRUE(User::verifyPassword(kPassword, stored.passwordHash()));
  EXPECT_EQ(stored.lastModifiedUtcMillis(), 1000);
  // The next login checks the new hash and leaves it.
  NativeTestClient *again = connectNewClient();
  ASSERT_NE(again->handshake(), nullptr);
  const QSharedPointer<LoginResponse> next = again->logIn(QStringLiteral("carol"), kPassword);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->status(), LoginResponseStatus::Success);
  EXPECT_EQ(engine()->userEngine()->userByUserId(4).passwordHash(), stored.passwordHash());
}

TEST_F(HandshakeLoginLogoutTest, TheGateAnswersALargeMessageWithItsTextCut) {
  NativeTestClient *client = connectNewClient();
  // Its text form carries the explanation in full.
  const ServerErrorEvent large(QString(500000, u'k'));
  ASSERT_GT(large.toString().size(), 65536);
  client->send(large);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !receivedOfClass<ServerErrorEvent>(*client).isEmpty(); }));
  const QString explanation = receivedOfClass<ServerErrorEvent>(*client).first()->explanation();
  EXPECT_EQ(explanation, "You need to login first to perform this action: " +
                             large.toString().left(65536));
  EXPECT_LT(client->receivedPayloads().last().size(), 70 * 1024);
}

// Peers that send before login and never read are cut off once 1 MiB of answers waits for
// them, and a logged-in client is answered meanwhile.
TEST_F(HandshakeLoginLogoutTest, PeersThatNeverReadBeforeLoginAreCutOff) {
  NativeTestClient *loggedIn = connectNewClient();
  ASSERT_NE(loggedIn->logIn(QStringLiteral("alice"), kPassword), nullptr);
  // Each is answered with a ServerErrorEvent of about 64 KiB.
  const QByteArray gated =
      DataFrame(ServerErrorEvent(QString(100000, u'k')).toByteArray(false)).toByteArray();
  std::vector<NativeTestClient *> peers;
  for (int i = 0; i < 3; ++i) {
    NativeTestClient *peer = connectNewClient();
    peer->stopReading();
    peers.push_back(peer);
  }
  test_support::MemoryGrowth memory;
  // Far more than the socket buffers of loopback hold.
  for (int round = 0; round < 150; ++round) {
    for (NativeTestClient *peer : peers) {
      if (peer->isConnected()) {
        peer->sendRaw(gated);
      }
    }
    QCoreApplication::processEvents();
  }
  ASSERT_NE(loggedIn->sendAndWaitForResponse(TcpPingRequest(loggedIn->nextRequestId(), 0, 0)),
            nullptr);
  for (NativeTestClient *peer : peers) {
    // Under the sanitizers on a loaded machine the answers of 150 rounds take a while.
    EXPECT_TRUE(peer->waitForDisconnected(120000));
  }
  EXPECT_TRUE(loggedIn->isConnected());
  // 1 MiB for each peer at most.
  EXPECT_LT(memory.peak(), 3 * (qint64(1) << 20) + kMemoryMargin) << memory.peak();
}

}  // namespace
