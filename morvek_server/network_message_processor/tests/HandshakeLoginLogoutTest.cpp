#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QSet>

#include "DataFrame.h"
#include "DirectoryServerOptions.h"
#include "PresenceStatusManager.h"
#include "LogCapture.h"
#include "MemoryInUse.h"
#include "NetworkMessageProcessor.h"
#include "RequestHandlerTestSupport.h"
#include "ServerErrorEvent.h"
#include "UdpCryptKeyChangedEvent.h"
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
