#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

#include "CreateStorageCache.h"
#include "DataFrame.h"
#include "AesCrypt.h"
#include "EngineImpl.h"
#include "LogCapture.h"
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
#include "UdpTestClient.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "diagnostics/ping/UdpPingRequest.h"

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::UdpCryptKeyChangedEvent;
using client_server_protocol::UdpPingRequest;
using test_support::LogCapture;
using test_support::NativeTestClient;
using test_support::UdpTestClient;
using test_support::waitUntil;

namespace {

// The key is an arbitrary label here, not a working key: frameOf("before") reaches the server as
// an event from which keyOf reads "before" again.
QByteArray frameOf(const QByteArray &key) {
  return DataFrame(UdpCryptKeyChangedEvent(key).toByteArray(false)).toByteArray();
}

// The type is checked before the static_cast, and any other message gives an empty array, so stray
// messages never match a label.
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
    openEngine();
    createServer(0);
  }

  // Opens the same db.db on each call, so a second engine finds what the first one stored. The new
  // engine is built before the assignment drops a former one, so reset m_engine first when the two
  // must not overlap.
  void openEngine() {
    auto *storage = new storage_impl::StorageImpl(m_directory.filePath(QStringLiteral("db.db")));
    m_engine = std::make_unique<engine_impl::EngineImpl>(
        storage_cache_impl::createStorageCache(storage, nullptr));
  }

  // Replaces the server. Port 0 lets the system choose a free port at listen time, while any other
  // number is taken as given.
  void createServer(quint16 port) {
    m_server.reset();
    MorvekServerArgs args;
    args.m_listenHostPort = HostPort(QStringLiteral("127.0.0.1"), port);
    args.m_sslArgs = SslArgs(copyFixture("chain.pem"), copyFixture("leaf.key"), QString());
    args.m_attachmentsDirPath = m_directory.filePath(QStringLiteral("attachments"));
    m_server = std::make_unique<MorvekServer>(args, m_engine.get(), nullptr);
    // The lambda has no context object, so the connection lasts as long as the server that sends
    // the signal.
    QObject::connect(m_server.get(), &MorvekServer::networkMessage,
                     [this](const NetworkMessage &message, TcpConnection *connection) {
                       m_received.append({keyOf(message), connection});
                     });
  }

  // m_received is declared after m_server and would be destroyed before it, so resetting the
  // server here keeps the recording lambda from running on a dead list.
  void TearDown() override {
    m_server.reset();
    m_engine.reset();
  }

  // Answered by the voice relay on the port, for a session mirrored into it just for this.
  bool udpPingIsAnsweredOn(quint16 port) {
    // The counter gives each call its own session, "udp session 1" and then "udp session 2", so a
    // second check on the same server does not meet the first one's state.
    const QByteArray sessionId = "udp session " + QByteArray::number(++m_udpSessionCount);
    UdpTestClient client(sessionId, AesCrypt::generateKey());
    UdpDatagramProcessor *udp = m_server->udpDatagramProcessor();
    udp->createUdpConnection(1, sessionId, client.userSessionIdHash());
    udp->setUdpCryptKey(sessionId, client.udpCryptKey());
    // The relay has a thread of its own, found by its object name. Its posted events must have run
    // before the ping goes out, or the ping could arrive ahead of the session and its key.
    test_support::waitForPostedEvents(m_server->findChild<QThread *>(
        QStringLiteral("udp_datagram_processor_impl::UdpDatagramProcessorThread")));
    client.send(UdpPingRequest(1), port);
    if (!client.waitForDatagram()) {
      return false;
    }
    // The sender port is compared too, so an answer counts only if it comes from the port under
    // test.
    const QSharedPointer<NetworkMessage> answer = client.takeMessage();
    return answer != nullptr && answer->type() == NetworkMessageType::UdpPingResponse &&
           client.lastDatagram().senderPort() == port;
  }

  // SslArgs is given file paths, so the embedded resource is copied to disk. QFile::copy does not
  // overwrite, so a second createServer keeps using the first copies.
  QString copyFixture(const QString &name) {
    const QString path = m_directory.filePath(name);
    QFile::copy(QStringLiteral(":/fixtures/") + name, path);
    return path;
  }

  // A connected client whose first message has reached the server, and its connection.
  TcpConnection *connectClient(NativeTestClient *client, const QByteArray &hello) {
    EXPECT_TRUE(client->connectToServer(m_server->listenerEndpoint().port()));
    client->sendRaw(frameOf(hello));
    // Waits for the label in the last message, so hello must differ from the label received just
    // before it, or the wait would end at once with the older connection.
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
  int m_udpSessionCount = 0;
};

// Construction alone builds the parts and loads the certificate, but the endpoint stays null until
// restartTcpUdpListeners is called.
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
  EXPECT_GT(m_server->startTimeInMillis(), 0);
}

TEST_F(MorvekServerTest, CertificateChangeRestartsBothListenersOnTheBoundPort) {
  m_server->restartTcpUdpListeners();
  const HostPort bound = m_server->listenerEndpoint();
  ASSERT_FALSE(bound.isNull());
  EXPECT_EQ(bound.host(), "127.0.0.1");
  EXPECT_NE(bound.port(), 0);
  EXPECT_TRUE(udpPingIsAnsweredOn(bound.port()));

  NativeTestClient before;
  TcpConnection *connection = connectClient(&before, "before");
  ASSERT_NE(connection, nullptr);

  // Raises the signal by hand, with no certificate file touched. The endpoint is compared without
  // running the event loop, so the restart has to finish inside the emit. The configured port is
  // 0, so equality also shows that the bound port is reused rather than a new one chosen.
  emit m_server->sslCertificateManager()->changed();
  EXPECT_EQ(m_server->listenerEndpoint(), bound);
  // A second TcpListener child here would mean the old one was left alive beside its replacement.
  EXPECT_EQ(m_server->findChildren<TcpListener *>().size(), 1);
  EXPECT_TRUE(udpPingIsAnsweredOn(bound.port()));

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
  // Both connections now carry the same session id, and the order of these two calls makes the
  // second one the receiver.
  secondConnection->setUserSessionId(session->userSessionId());

  // The session already has its key, so the signal is raised by hand to trigger a send now that
  // connections are bound.
  emit m_server->userSessionPool()->userSessionUdpCryptKeyChanged(session);
  ASSERT_TRUE(second.waitForPayloads(1));
  EXPECT_EQ(keyOf(*second.receivedMessages().first()), session->udpCryptKey());
  // Messages to one connection keep their order, so the marker shows nothing came before it.
  firstConnection->sendToClient(UdpCryptKeyChangedEvent("marker"));
  ASSERT_TRUE(first.waitForPayloads(1));
  EXPECT_EQ(first.receivedPayloads().size(), 1);
  EXPECT_EQ(keyOf(*first.receivedMessages().first()), "marker");
}

// The relay cannot bind the port the TCP listener took: the event loop ends with code 1, not
// at once, so the change of the open turn is still written.
TEST_F(MorvekServerTest, TakenUdpPortEndsTheEventLoopWithOneAndKeepsTheOpenTurn) {
  // A port free for TCP whose UDP side this test holds; other programs on the machine may
  // hold either side of any one number.
  QUdpSocket holder;
  for (int attempt = 0; attempt < 20 && holder.state() != QAbstractSocket::BoundState;
       ++attempt) {
    // The probe finds a free TCP port, then the holder tries the UDP side of the same number. The
    // probe closes at the end of each round, which leaves the TCP side free for the server.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    holder.bind(QHostAddress::LocalHost, probe.serverPort());
  }
  ASSERT_EQ(holder.state(), QAbstractSocket::BoundState);
  createServer(holder.localPort());
  const User user(7, QStringLiteral("anna"), QString(), UserStatus::Active, false,
                  UserProperties(), 1000, 1000);
  m_engine->userEngine()->createUser(user);

  LogCapture log;
  m_server->restartTcpUdpListeners();
  ASSERT_EQ(m_server->listenerEndpoint().port(), holder.localPort());
  // Ends the loop with 99 after a minute, so a server that never quits fails the check for 1
  // instead of hanging the test.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  safety.start(60000);
  EXPECT_EQ(QCoreApplication::exec(), 1);
  const HostPort udpHostPort(QStringLiteral("127.0.0.1"), holder.localPort());
  EXPECT_TRUE(log.texts(QtCriticalMsg)
                  .contains("Failed to bind UDP socket to: \"" + udpHostPort.toString() + "\""))
      << log.texts().join(QLatin1Char('\n')).toStdString();

  // Both objects go before the file is opened again, so the name read back comes from the database
  // and not from the old engine's memory.
  m_server.reset();
  m_engine.reset();
  openEngine();
  EXPECT_EQ(m_engine->userEngine()->userByUserId(7).userName(), "anna");
}

}  // namespace
