#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>
#include <memory>

#include "DataFrame.h"
#include "EpollEventDispatcher.h"
#include "LogCapture.h"
#include "NativeTestClient.h"
#include "SslCertificateFactory.h"
#include "TcpConnectionPool.h"
#include "ServerErrorEvent.h"
#include "TcpListener.h"
#include "TurnCommitGate.h"
#include "UdpCryptKeyChangedEvent.h"
#include "attachment/AttachmentsResponse.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"
#include "core/Response.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"
#include "impl/TcpSocketWorker.h"
#include "impl/TcpSocketWorkerThread.h"

using client_server_protocol::AppendAttachmentChunkError;
using client_server_protocol::AppendAttachmentChunkResponse;
using client_server_protocol::AttachmentsResponse;
using client_server_protocol::CreateAttachmentResponse;
using client_server_protocol::HandshakeRequest;
using client_server_protocol::LogoutResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::UserSelfRegistrationResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::NetworkMessageTypeList;
using client_server_protocol::UdpCryptKeyChangedEvent;
using test_support::NativeTestClient;
using test_support::waitUntil;

namespace {

QByteArray fixture(const QString &name) {
  QFile file(QStringLiteral(":/fixtures/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray keyOf(const NetworkMessage &message) {
  return message.type() == NetworkMessageType::UdpCryptKeyChangedEvent
             ? static_cast<const UdpCryptKeyChangedEvent &>(message).udpCryptKey()
             : QByteArray();
}

// The listener of the shared port handing its framed-record connections to a pool; every
// message the main thread receives is recorded with its connection.
class NativeConnectionTest : public testing::Test {
 protected:
  void SetUp() override {
    const SslCertificate certificate =
        SslCertificateFactory::createFromPem(fixture("chain.pem"), fixture("leaf.key"), {});
    ASSERT_FALSE(certificate.isNull());
    m_listener = std::make_unique<TcpListener>(HostPort(QStringLiteral("127.0.0.1"), 0),
                                               certificate.certificate(),
                                               certificate.privateKey(), nullptr);
    QObject::connect(m_listener.get(), &TcpListener::newDataFrameConnection, &m_pool,
                     &TcpConnectionPool::onNewDataFrameConnection);
    QObject::connect(&m_pool, &TcpConnectionPool::networkMessage,
                     [this](const NetworkMessage &message, TcpConnection *connection) {
                       m_received.append({message.type(), keyOf(message), connection});
                     });
  }

  // A client whose connection the pool has taken, and that connection.
  TcpConnection *connectClient(NativeTestClient *client) {
    const qsizetype before = m_pool.connectionCount();
    TcpConnection *created = nullptr;
    auto link = QObject::connect(&m_pool, &TcpConnectionPool::connectionCreated,
                                 [&](TcpConnection *c) { created = c; });
    EXPECT_TRUE(client->connectToServer(m_listener->serverPort()));
    // The listener hands the socket over once the first bytes show the protocol.
    client->sendRaw(DataFrame(UdpCryptKeyChangedEvent("hello").toByteArray(false)).toByteArray());
    EXPECT_TRUE(waitUntil([&] { return created != nullptr && !m_received.isEmpty(); }));
    QObject::disconnect(link);
    EXPECT_EQ(m_pool.connectionCount(), before + 1);
    m_received.clear();
    return created;
  }

  struct Received {
    NetworkMessageType type;
    QByteArray key;
    TcpConnection *connection;
  };

  TcpConnectionPool m_pool{nullptr};
  std::unique_ptr<TcpListener> m_listener;
  QList<Received> m_received;
};

// A wake-up of a socket thread must not poll every socket it serves.
TEST(TcpSocketWorkerThreadTest, EveryThreadWaitsInEpoll) {
  for (const tcp_connection_impl::TcpSocketWorkerThread *thread :
       tcp_connection_impl::tcpSocketWorkerThreads()) {
    EXPECT_NE(qobject_cast<EpollEventDispatcher *>(thread->eventDispatcher()), nullptr);
  }
}

// A received message in short: the class and what tells it apart.
QString describe(const NetworkMessage &message) {
  const QString name = message.type().name();
  if (message.isResponse()) {
    const auto &response = static_cast<const Response &>(message);
    QString text = name + QLatin1Char(' ') + QString::number(response.requestId()) +
                   QLatin1Char(' ') + response.error().errorText();
    // The classes that tell their outcome in a code of their own.
    if (const auto *append = dynamic_cast<const AppendAttachmentChunkResponse *>(&response)) {
      text += QStringLiteral(" code %1").arg(append->appendAttachmentChunkError().toInt());
    } else if (const auto *registration =
                   dynamic_cast<const UserSelfRegistrationResponse *>(&response)) {
      text += QStringLiteral(" code %1").arg(registration->userSelfRegistrationError().toInt());
    }
    return text;
  }
  if (message.type() == NetworkMessageType::ServerErrorEvent) {
    return name + QLatin1Char(' ') + static_cast<const ServerErrorEvent &>(message).explanation();
  }
  return name + QLatin1Char(' ') + QString::fromLatin1(keyOf(message));
}

// While the turn's transaction is open, what a connection is sent waits for the commit and then
// goes in order; after a failed commit each response is the failed write's answer (its error
// item or its own code where its class has one, else the error event; one that was a failure
// already stays)
// and the events are dropped. A connection closed meanwhile still sends it all.
TEST_F(NativeConnectionTest, SendsWaitForTheTurnsCommitAndAFailedOneTurnsResponsesIntoErrors) {
  const QString failed = QString::fromLatin1(TurnCommitGate::kWriteFailedText);
  const struct {
    const char *name;
    bool isCommitted;
    bool isClosedFirst;
    QStringList received;
  } cases[] = {
      {"committed",
       true,
       false,
       {"UdpCryptKeyChangedEvent held", "LogoutResponse 7 ", "UserSelfRegistrationResponse 8  code 0",
        "LogoutResponse 9 refused", "AppendAttachmentChunkResponse 10  code 0",
        "AppendAttachmentChunkResponse 11  code 3", "CreateAttachmentResponse 12 ",
        "AttachmentsResponse 13 "}},
      {"committed after the close",
       true,
       true,
       {"UdpCryptKeyChangedEvent held", "LogoutResponse 7 ", "UserSelfRegistrationResponse 8  code 0",
        "LogoutResponse 9 refused", "AppendAttachmentChunkResponse 10  code 0",
        "AppendAttachmentChunkResponse 11  code 3", "CreateAttachmentResponse 12 ",
        "AttachmentsResponse 13 "}},
      {"failed",
       false,
       false,
       {"LogoutResponse 7 " + failed, "UserSelfRegistrationResponse 8  code 5",
        "LogoutResponse 9 refused", "AppendAttachmentChunkResponse 10  code 5",
        "AppendAttachmentChunkResponse 11  code 3", "CreateAttachmentResponse 12 " + failed,
        "ServerErrorEvent " + failed}},
  };
  for (const auto &testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The client of the case before has gone.
    ASSERT_TRUE(waitUntil([&] { return m_pool.connectionCount() == 0; }));
    NativeTestClient client;
    TcpConnection *connection = connectClient(&client);
    ASSERT_NE(connection, nullptr);
    TurnCommitGate &gate = TurnCommitGate::current();
    gate.onTransactionOpened();
    connection->sendToClient(UdpCryptKeyChangedEvent("held"));
    connection->sendToClient(LogoutResponse(7, ResponseError()));
    connection->sendToClientWithDeletion(new UserSelfRegistrationResponse(
        8, client_server_protocol::UserSelfRegistrationError::NoError));
    connection->sendToClient(LogoutResponse(9, ResponseError(QStringLiteral("refused"))));
    connection->sendToClient(
        AppendAttachmentChunkResponse(10, 5, AppendAttachmentChunkError::NoError));
    connection->sendToClient(
        AppendAttachmentChunkResponse(11, 5, AppendAttachmentChunkError::WrongChunkOffsetError));
    connection->sendToClient(CreateAttachmentResponse(12, Attachment()));
    // A query's answer has no error item to carry the failure.
    connection->sendToClient(AttachmentsResponse(13, AttachmentSet()));
    EXPECT_EQ(connection->bytesQueuedForWorker(), 0);
    if (testCase.isClosedFirst) {
      delete connection;
    }
    if (testCase.isCommitted) {
      gate.onTransactionCommitted();
    } else {
      gate.onTransactionFailed();
    }
    ASSERT_TRUE(client.waitForPayloads(testCase.received.size()));
    QStringList received;
    for (const auto &message : client.receivedMessages()) {
      received.append(message.isNull() ? QStringLiteral("?") : describe(*message));
    }
    EXPECT_EQ(received, testCase.received);
    if (testCase.isClosedFirst) {
      EXPECT_TRUE(client.waitForDisconnected());
    } else {
      // What comes after the turn goes at once and behind it.
      connection->sendToClient(UdpCryptKeyChangedEvent("after"));
      ASSERT_TRUE(client.waitForPayloads(testCase.received.size() + 1));
      EXPECT_EQ(describe(*client.receivedMessages().last()),
                QStringLiteral("UdpCryptKeyChangedEvent after"));
    }
  }
}

TEST_F(NativeConnectionTest, FramesArriveWholeAndInOrderHoweverTheBytesAreSplit) {
  NativeTestClient client;
  TcpConnection *connection = connectClient(&client);
  client.sendRaw(DataFrame(UdpCryptKeyChangedEvent("one").toByteArray(false)).toByteArray() +
                 DataFrame(UdpCryptKeyChangedEvent("two").toByteArray(false)).toByteArray());
  ASSERT_TRUE(waitUntil([&] { return m_received.size() == 2; }));
  EXPECT_EQ(m_received.at(0).key, "one");
  EXPECT_EQ(m_received.at(1).key, "two");
  EXPECT_EQ(m_received.at(1).connection, connection);

  m_received.clear();
  const QByteArray frame =
      DataFrame(UdpCryptKeyChangedEvent("byte by byte").toByteArray(false)).toByteArray();
  for (char byte : frame) {
    client.sendRaw(QByteArray(1, byte));
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(waitUntil([&] { return !m_received.isEmpty(); }));
  // Anything delivered twice would have come with the last byte.
  QCoreApplication::processEvents();
  ASSERT_EQ(m_received.size(), 1);
  EXPECT_EQ(m_received.at(0).key, "byte by byte");
}

TEST_F(NativeConnectionTest, HandshakeListingTheMarkSwitchesCompressionOnAndOff) {
  NativeTestClient client;
  TcpConnection *connection = connectClient(&client);
  const QByteArray largeKey(1000, 'k');
  const auto handshake = [&](const NetworkMessageTypeList &types) {
    m_received.clear();
    client.send(HandshakeRequest(1, 21, HostPort(QStringLiteral("127.0.0.1"), 1), types));
    EXPECT_TRUE(waitUntil([&] { return !m_received.isEmpty(); }));
  };
  const auto sendLarge = [&] {
    const qsizetype before = client.receivedPayloads().size();
    connection->sendToClient(UdpCryptKeyChangedEvent(largeKey));
    EXPECT_TRUE(client.waitForPayloads(before + 1));
    return client.receivedPayloads().last();
  };
  const QByteArray mark("\x00\x7f", 2);

  EXPECT_FALSE(sendLarge().startsWith(mark));
  handshake({NetworkMessageType::HandshakeRequest,
             NetworkMessageType::NetworkMessageWithCompressedArgsDataMark});
  const QByteArray compressed = sendLarge();
  EXPECT_TRUE(compressed.startsWith(mark));
  EXPECT_EQ(keyOf(*client.receivedMessages().last()), largeKey);
  // Small bodies stay plain even when compression is allowed.
  connection->sendToClient(UdpCryptKeyChangedEvent("small"));
  ASSERT_TRUE(client.waitForPayloads(client.receivedPayloads().size() + 1));
  EXPECT_FALSE(client.receivedPayloads().last().startsWith(mark));

  handshake({NetworkMessageType::HandshakeRequest});
  EXPECT_FALSE(sendLarge().startsWith(mark));
}

TEST_F(NativeConnectionTest, SilentClientIsDroppedAtThePingTimeOutAndAPingingOneStays) {
  m_pool.setPingTimeoutMillis(600);
  NativeTestClient silent;
  NativeTestClient pinging;
  connectClient(&silent);
  connectClient(&pinging);
  test_support::LogCapture log;
  const QByteArray ping =
      DataFrame(UdpCryptKeyChangedEvent("ping").toByteArray(false)).toByteArray();
  QElapsedTimer elapsed;
  elapsed.start();
  // Pings well inside the time-out until the silent client has been dropped, and a while on.
  while (!silent.waitForDisconnected(150) || elapsed.elapsed() < 1800) {
    pinging.sendRaw(ping);
    ASSERT_LT(elapsed.elapsed(), 20000);
  }
  EXPECT_FALSE(silent.isConnected());
  EXPECT_TRUE(pinging.isConnected());
  EXPECT_TRUE(log.texts(QtDebugMsg).filter("Ping timeout; timeout:").size() == 1);
  ASSERT_TRUE(waitUntil([&] { return m_pool.connectionCount() == 1; }));
}

TEST_F(NativeConnectionTest, ClientThatNeverReadsIsAbortedOnceTheWaitingBytesPassTheLimit) {
  NativeTestClient client;
  TcpConnection *connection = connectClient(&client);
  client.stopReading();
  test_support::LogCapture log;
  QByteArray key(4 * 1024 * 1024, Qt::Uninitialized);
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);
  const QString full = QStringLiteral(
      "Unable to send networkMessage to client because m_outBuffer is full.");
  // 20 frames of 4 MiB are twice the limit; the socket's buffers hold the rest.
  QPointer<TcpConnection> guard(connection);
  for (int i = 0; i < 20 && guard != nullptr; ++i) {
    connection->sendToClient(UdpCryptKeyChangedEvent(key));
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(waitUntil([&] { return log.contains(QtCriticalMsg, full); }));
  ASSERT_TRUE(waitUntil([&] { return guard == nullptr; }));
  EXPECT_EQ(log.texts(QtCriticalMsg).count(full), 1);
  EXPECT_EQ(m_pool.connectionCount(), 0);
}

// The main thread is held right after a connection's worker has started, while the worker
// reads the first frame or sees the peer go: neither may be lost.
TEST_F(NativeConnectionTest, NothingIsLostWhileTheMainThreadIsHeldAtSetUp) {
  for (const bool peerCloses : {false, true}) {
    SCOPED_TRACE(peerCloses ? "peer closes in the window" : "first frame");
    NativeTestClient client;
    QPointer<TcpConnection> created;
    TcpConnection::setStartedHookForTests([&](TcpConnection *connection) {
      created = connection;
      if (peerCloses) {
        client.socket()->abort();
      }
      QThread::msleep(200);
    });
    ASSERT_TRUE(client.connectToServer(m_listener->serverPort()));
    client.sendRaw(DataFrame(UdpCryptKeyChangedEvent("first").toByteArray(false)).toByteArray());
    ASSERT_TRUE(waitUntil([&] { return created != nullptr; }));
    TcpConnection::setStartedHookForTests({});
    if (peerCloses) {
      ASSERT_TRUE(waitUntil([&] { return created == nullptr; }));
      EXPECT_EQ(m_pool.connectionCount(), 0);
    } else {
      ASSERT_TRUE(waitUntil([&] { return !m_received.isEmpty(); }));
      EXPECT_EQ(m_received.at(0).key, "first");
      m_received.clear();
    }
  }
}

// Before login a connection may hold 1 MiB for a peer that does not read, and a compressed
// body may inflate to 1 MiB; a connection bound to a session gets the full limits.
TEST_F(NativeConnectionTest, AConnectionBeforeLoginGetsSmallLimits) {
  QByteArray key(512 * 1024, Qt::Uninitialized);
  QRandomGenerator(11).fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);
  const QByteArray inflating =
      DataFrame(UdpCryptKeyChangedEvent(QByteArray(2 * 1024 * 1024, 'k')).toByteArray(true))
          .toByteArray();
  ASSERT_LT(inflating.size(), 64 * 1024);
  const QString full = QStringLiteral(
      "Unable to send networkMessage to client because m_outBuffer is full.");
  for (const bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn ? "logged in" : "before login");
    NativeTestClient client;
    TcpConnection *connection = connectClient(&client);
    if (loggedIn) {
      connection->setUserSessionId("session");
    }
    test_support::LogCapture log;
    client.sendRaw(inflating);
    if (loggedIn) {
      ASSERT_TRUE(waitUntil([&] { return !m_received.isEmpty(); }));
      EXPECT_EQ(m_received.at(0).key.size(), 2 * 1024 * 1024);
    } else {
      ASSERT_TRUE(waitUntil(
          [&] { return log.contains(QtCriticalMsg, "Cannot create NetworkMessage from DataFrame."); }));
      EXPECT_TRUE(log.contains(QtCriticalMsg, "Decompressed NetworkMessage exceeds 1048576 bytes"));
      EXPECT_TRUE(m_received.isEmpty());
    }
    m_received.clear();

    client.stopReading();
    QPointer<TcpConnection> guard(connection);
    // 20 MiB: more than loopback's socket buffers hold, less than the full limit.
    constexpr int kFrames = 40;
    for (int i = 0; i < kFrames && guard != nullptr; ++i) {
      connection->sendToClient(UdpCryptKeyChangedEvent(key));
    }
    if (loggedIn) {
      // All of it waits for the peer and is delivered once it reads.
      client.socket()->setReadBufferSize(0);
      qint64 read = 0;
      ASSERT_TRUE(waitUntil([&] {
        read += client.socket()->readAll().size();
        return read >= kFrames * key.size();
      }));
      EXPECT_NE(guard, nullptr);
      EXPECT_FALSE(log.contains(QtCriticalMsg, full));
    } else {
      ASSERT_TRUE(waitUntil([&] { return guard == nullptr; }));
      EXPECT_EQ(log.texts(QtCriticalMsg).count(full), 1);
    }
  }
}

// Holds every socket worker thread until release, so that what the main thread sends waits in
// their queues.
class WorkerThreadsHeld {
 public:
  WorkerThreadsHeld() {
    for (QThread *thread : tcp_connection_impl::tcpSocketWorkerThreads()) {
      auto *context = new QObject;
      context->moveToThread(thread);
      // Shared: a thread may still be inside acquire when this object has gone.
      QMetaObject::invokeMethod(context, [gate = m_gate, context] {
        gate->held.release();
        gate->release.acquire();
        context->deleteLater();
      });
    }
    m_gate->held.acquire(threadCount());
  }
  ~WorkerThreadsHeld() { m_gate->release.release(threadCount()); }

 private:
  struct Gate {
    QSemaphore held;
    QSemaphore release;
  };
  static int threadCount() { return int(tcp_connection_impl::tcpSocketWorkerThreads().size()); }

  std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
};

// Frames still queued for a worker count against the limit: a main thread that answers faster
// than the worker writes cannot make the server hold more than the limit for one peer.
TEST_F(NativeConnectionTest, FramesQueuedForTheWorkerCountAgainstTheLimit) {
  NativeTestClient client;
  TcpConnection *connection = connectClient(&client);
  QByteArray key(256 * 1024, Qt::Uninitialized);
  QRandomGenerator(13).fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);
  test_support::LogCapture log;
  const QString full = QStringLiteral(
      "Unable to send networkMessage to client because m_outBuffer is full.");
  constexpr qint64 kLimit = tcp_connection_impl::TcpSocketWorker::kPreLoginMaxOutBufferSize;
  QPointer<TcpConnection> guard(connection);
  {
    WorkerThreadsHeld held;
    // 5 MiB before login, where the limit is 1 MiB.
    for (int i = 0; i < 20; ++i) {
      connection->sendToClient(UdpCryptKeyChangedEvent(key));
      EXPECT_LE(connection->bytesQueuedForWorker(), kLimit);
    }
    EXPECT_GT(connection->bytesQueuedForWorker(), kLimit - key.size() - 64);
  }
  ASSERT_TRUE(waitUntil([&] { return guard == nullptr; }));
  EXPECT_EQ(log.texts(QtCriticalMsg).count(full), 1);
}

}  // namespace
