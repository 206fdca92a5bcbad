#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "CreateStorageCache.h"
#include "DataFrame.h"
#include "EngineImpl.h"
#include "MorvekServer.h"
#include "MorvekServerHealthProbe.h"
#include "NativeTestClient.h"
#include "PushNotificationSender.h"
#include "SslCertificateManager.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TcpConnectionPool.h"
#include "TcpListener.h"
#include "UdpCryptKeyChangedEvent.h"
#include "UdpDatagramProcessor.h"
#include "UserSession.h"
#include "UserSessionPool.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::UdpCryptKeyChangedEvent;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

QByteArray frameOf(const QByteArray &key) {
  return DataFrame(UdpCryptKeyChangedEvent(key).toByteArray(false)).toByteArray();
}

QByteArray keyOf(const NetworkMessage &message) {
  return message.type() == NetworkMessageType::UdpCryptKeyChangedEvent
             ? static_cast<const UdpCryptKeyChangedEvent &>(message).udpCryptKey()
             : QByteArray();
}

// A server over a fresh database with the fixture certificate files, listening on an
// ephemeral port of 127.0.0.1 once a test restarts its listeners.
class MorvekServerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_directory.isValid());
    auto *storage = new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("db.db")));
    m_engine = std::make_unique<engine_impl::EngineImpl>(
        storage_cache_impl::createStorageCache(storage, nullptr));
    MorvekServerArgs args;
    args.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), 0);
    args.m_sslArgs = SslArgs(copyFixture("chain.pem"), copyFixture("leaf.key"), QString());
    args.m_attachmentsDirPath = m_directory.filePath(QStringLiteral("attachments"));
    m_server = std::make_unique<MorvekServer>(args, m_engine.get(), nullptr);
    QObject::connect(m_server.get(), &MorvekServer::networkMessage,
                     [this](const NetworkMessage &message, TcpConnection *connection) {
                       m_received.append({keyOf(message), connection});
                     });
  }

  void TearDown() override {
    m_server.reset();
    m_engine.reset();
  }

  QString copyFixture(const QString &name) {
    const QString path = m_directory.filePath(name);
    QFile::copy(QStringLiteral(":/fixtures/") + name, path);
    return path;
  }

  // A connected client whose first message has reached the server, and its connection.
  TcpConnection *connectClient(NativeTestClient *client, const QByteArray &hello) {
    EXPECT_TRUE(client->connectToServer(m_server->listenerEndpoint().port()));
    client->sendRaw(frameOf(hello));
    EXPECT_TRUE(waitUntil([&] { return !m_received.isEmpty() && m_received.last().key == hello; }));
    return m_received.isEmpty() ? nullptr : m_received.last().connection;
  }

  struct Received {
    QByteArray key;
    TcpConnection *connection;
  };

  QTemporaryDir m_directory;
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
  std::unique_ptr<MorvekServer> m_server;
  QList<Received> m_received;
};

TEST_F(MorvekServerTest, BuildsItsPartsWithoutListening) {
  EXPECT_TRUE(m_server->listenerEndpoint().isNull());
  EXPECT_EQ(m_server->engine(), m_engine.get());
  EXPECT_NE(m_server->tcpConnectionPool(), nullptr);
  EXPECT_NE(m_server->userSessionPool(), nullptr);
  EXPECT_NE(m_server->presenceStatusManager(), nullptr);
  EXPECT_NE(m_server->intercomSummaryManager(), nullptr);
  EXPECT_NE(m_server->pushNotificationSender(), nullptr);
  EXPECT_NE(m_server->healthProbe(), nullptr);
  EXPECT_FALSE(m_server->sslCertificateManager()->sslCertificate().isNull());
  ASSERT_NE(m_server->udpDatagramProcessor(), nullptr);
  EXPECT_EQ(m_server->udpDatagramProcessor()->restartCount(), 0);
  EXPECT_GT(m_server->startTimeInMillis(), 0);
}

TEST_F(MorvekServerTest, CertificateChangeRestartsBothListenersOnTheBoundPort) {
  m_server->restartTcpUdpListeners();
  const HostPort bound = m_server->listenerEndpoint();
  ASSERT_FALSE(bound.isNull());
  EXPECT_EQ(bound.host(), "127.0.0.1");
  EXPECT_NE(bound.port(), 0);
  UdpDatagramProcessor *udp = m_server->udpDatagramProcessor();
  EXPECT_EQ(udp->listenHostPort(), bound);

  NativeTestClient before;
  TcpConnection *connection = connectClient(&before, "before");
  ASSERT_NE(connection, nullptr);

  emit m_server->sslCertificateManager()->changed();
  EXPECT_EQ(m_server->listenerEndpoint(), bound);
  EXPECT_EQ(m_server->findChildren<TcpListener *>().size(), 1);
  EXPECT_EQ(udp->restartCount(), 2);
  EXPECT_EQ(udp->listenHostPort(), bound);

  // The open connection survives the restart, and the new listener takes new ones.
  before.sendRaw(frameOf("still here"));
  ASSERT_TRUE(waitUntil([&] { return m_received.last().key == "still here"; }));
  EXPECT_EQ(m_received.last().connection, connection);
  NativeTestClient after;
  EXPECT_NE(connectClient(&after, "after"), nullptr);
  EXPECT_EQ(m_server->tcpConnectionPool()->connectionCount(), 2);
}

TEST_F(MorvekServerTest, NewUdpKeyGoesToTheConnectionBoundLastOnly) {
  m_server->restartTcpUdpListeners();
  UserSession *session = m_server->userSessionPool()->createUserSession(
      1, UserSession::newUserSessionId(), ClientType::Windows, QString(), QString(), QByteArray(),
      false);
  // The first key comes without a connection: nothing is sent and nothing fails.
  ASSERT_TRUE(waitUntil([&] { return !session->udpCryptKey().isEmpty(); }));

  NativeTestClient first;
  NativeTestClient second;
  TcpConnection *firstConnection = connectClient(&first, "first");
  TcpConnection *secondConnection = connectClient(&second, "second");
  ASSERT_NE(firstConnection, nullptr);
  ASSERT_NE(secondConnection, nullptr);
  firstConnection->setUserSessionId(session->userSessionId());
  secondConnection->setUserSessionId(session->userSessionId());

  emit m_server->userSessionPool()->userSessionUdpCryptKeyChanged(session);
  ASSERT_TRUE(second.waitForPayloads(1));
  EXPECT_EQ(keyOf(*second.receivedMessages().first()), session->udpCryptKey());
  // Messages to one connection keep their order, so the marker shows nothing came before it.
  firstConnection->sendToClient(UdpCryptKeyChangedEvent("marker"));
  ASSERT_TRUE(first.waitForPayloads(1));
  EXPECT_EQ(first.receivedPayloads().size(), 1);
  EXPECT_EQ(keyOf(*first.receivedMessages().first()), "marker");
}

}  // namespace
