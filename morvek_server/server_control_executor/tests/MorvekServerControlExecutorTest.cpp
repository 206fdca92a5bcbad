/*
 * Runs the executor with a real engine on a temporary database, mostly against a local stub of the
 * control server. The fixture supplies a fixed wall clock, the engine and a builder for executors
 * with short reconnect delays. Tests of the connection wait until the stub has seen what they
 * expect; the last two need no network and hand payloads straight to onIncomingMessage. A command
 * that has no answer of its own is followed by an initial-info request, whose answer shows that
 * the command has been handled.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "ControlServerStub.h"
#include "CreateStorageCache.h"
#include "DataFrame.h"
#include "EngineImpl.h"
#include "LogCapture.h"
#include "MorvekServerControlExecutor.h"
#include "StorageImpl.h"
#include "User.h"
#include "UserEngine.h"
#include "UtcClock.h"
#include "control/CreateOrUpdateAdminAccountCommand.h"
#include "control/PingRequest.h"
#include "control/ServerErrorEvent.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"
#include "impl/MorvekServerControlExecutorImpl.h"

using namespace control_test;
using namespace morvek_server_control_protocol;
using morvek_server_control_executor_impl::MorvekServerControlExecutorImpl;

namespace {

constexpr qint64 kNow = 1700000000000;
const HostPort kListen(QStringLiteral("127.0.0.1"), 7777);

class MorvekServerControlExecutorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    auto *storage = new storage_impl::StorageImpl(m_dir.filePath(QStringLiteral("db.db")));
    m_engine = std::make_unique<engine_impl::EngineImpl>(
        storage_cache_impl::createStorageCache(storage, nullptr));
  }

  // Pings only on connecting unless `pingIntervalMillis` says otherwise; reconnects at once.
  std::unique_ptr<MorvekServerControlExecutor> executor(const HostPort &controlServer,
                                                        const QSslCertificate &pin,
                                                        int pingIntervalMillis = 3600000) {
    ControlChannelOptions options;
    options.m_pinnedServerCertificate = pin;
    // The default is one hour, so within a test the timer adds no ping and each ping the stub
    // receives stands for one new connection.
    options.m_pingIntervalMillis = pingIntervalMillis;
    options.m_reconnectDelayUnitMillis = 1;
    return std::unique_ptr<MorvekServerControlExecutor>(MorvekServerControlExecutor::create(
        m_engine.get(), controlServer, kListen, nullptr, options));
  }

  static HostPort stubAddress(const ControlServerStub &stub) {
    return HostPort(QStringLiteral("127.0.0.1"), stub.port());
  }

  // The answer to an initial-info request: all that the stub sent before it has been handled.
  static std::shared_ptr<ServerInitialInfoResponse> answerTo(const ControlServerStub &stub,
                                                             qint32 requestId) {
    // Stays null when the wait ends without a matching answer, so callers assert on the result
    // before using it.
    std::shared_ptr<ServerInitialInfoResponse> found;
    waitUntil([&] {
      // The whole list is searched on each try, so an answer that came before the call is found as
      // well, and answers may be asked for in any order.
      for (const auto &message : stub.received()) {
        auto response = std::dynamic_pointer_cast<ServerInitialInfoResponse>(message);
        if (response != nullptr && response->requestId() == requestId) {
          found = response;
        }
      }
      return found != nullptr;
    });
    return found;
  }

  User user(const char *userName) {
    return m_engine->userEngine()->userByUserName(QLatin1String(userName));
  }

  // Members are destroyed in reverse order: the engine goes first, while the clock and the
  // directory with its database file still exist.
  QTemporaryDir m_dir;
  FixedUtcClock m_clock{kNow};
  std::unique_ptr<engine_impl::EngineImpl> m_engine;
};

TEST_F(MorvekServerControlExecutorTest, APinnedServerIsPingedAnsweredAndObeyed) {
  ControlServerStub stub(StubIdentity::A);
  test_support::LogCapture logs;
  auto channel = executor(stubAddress(stub), certificate(StubIdentity::A), 20);
  channel->start();
  // One ping on connecting, the next from the timer.
  ASSERT_TRUE(waitUntil([&] { return stub.receivedCount(NetworkMessageType::PingRequest) >= 2; }));
  // The first message received has to be a ping, as nothing has been asked of the executor yet.
  const auto ping = std::dynamic_pointer_cast<PingRequest>(stub.received().front());
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->clientTimestampUtcMillis(), kNow);
  EXPECT_EQ(ping->processId(), QCoreApplication::applicationPid());
  // No exact number is expected: the timer runs from construction, so attempts made before the
  // connection was up may come ahead of the first ping to arrive.
  EXPECT_GE(ping->requestId(), 1);

  stub.send(ServerInitialInfoRequest(77));
  const auto info = answerTo(stub, 77);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(*info, ServerInitialInfoResponse(77, QCoreApplication::applicationPid(),
                                             QDir::currentPath(), kListen.host(), kListen.port()));

  // The command's time, 500, is far from kNow, so the time checks below can tell which of the two
  // was stored.
  stub.send(
      CreateOrUpdateAdminAccountCommand(QStringLiteral("operator"), QStringLiteral("hash-1"), 500));
  // The account command brings no answer. This request is sent behind it, so once 78 is answered
  // the account must be there.
  stub.send(ServerInitialInfoRequest(78));
  ASSERT_NE(answerTo(stub, 78), nullptr);
  const User admin = user("operator");
  ASSERT_FALSE(admin.isNull());
  EXPECT_TRUE(admin.isAdmin());
  EXPECT_EQ(admin.status(), UserStatus::Active);
  EXPECT_EQ(admin.passwordHash(), QStringLiteral("hash-1"));
  EXPECT_EQ(admin.properties().m_nickname, QStringLiteral("Administrator"));
  // Its own time, not the command's.
  EXPECT_EQ(admin.createdUtcMillis(), kNow);
  EXPECT_EQ(admin.lastModifiedUtcMillis(), kNow);
  // The inner quotation marks belong to the logged text: QDebug puts them around a QString unless
  // told not to.
  EXPECT_TRUE(
      logs.contains(QtInfoMsg,
                            QStringLiteral("\"Admin account created: User name: operator\"")));
  // The pings, answers and command above all went over a single connection.
  EXPECT_EQ(stub.connectionsEncrypted(), 1);
}

// Frames that arrive together are all handled when they arrive, also those behind a frame that
// is dropped for its checksum.
TEST_F(MorvekServerControlExecutorTest, FramesOfOneReadAreHandledAtOnce) {
  ControlServerStub stub(StubIdentity::A);
  auto channel = executor(stubAddress(stub), certificate(StubIdentity::A));
  channel->start();
  ASSERT_TRUE(waitUntil([&] { return stub.receivedCount(NetworkMessageType::PingRequest) == 1; }));

  const auto frame = [](qint32 requestId) {
    return DataFrame(ServerInitialInfoRequest(requestId).toByteArray()).toByteArray();
  };
  QByteArray corrupted = frame(80);
  // Flipping the lowest bit of the last byte keeps the frame's length, so the reader still finds
  // where the next frame begins, but the content no longer fits the checksum.
  corrupted[corrupted.size() - 1] = char(corrupted.back() ^ 0x01);
  // Both frames go out in one write; waiting for 80, the second, shows that reading does not stop
  // after the first.
  stub.sendRaw(frame(79) + frame(80));
  ASSERT_NE(answerTo(stub, 80), nullptr);
  test_support::LogCapture logs;
  stub.sendRaw(corrupted + frame(81) + frame(82));
  ASSERT_NE(answerTo(stub, 82), nullptr);
  ASSERT_NE(answerTo(stub, 81), nullptr);
  // One answer each for 79, 80, 81 and 82. Had the corrupted copy of 80 been accepted, there would
  // be five.
  EXPECT_EQ(stub.receivedCount(NetworkMessageType::ServerInitialInfoResponse), 4);
}

// A missing pin counts as a refusal, just like a wrong one: the executor does not fall back to
// accepting whatever certificate it is shown.
TEST_F(MorvekServerControlExecutorTest, AServerWithoutThePinnedCertificateIsRefused) {
  struct Case {
    const char *name;
    QSslCertificate pin;
  };
  const std::vector<Case> cases = {
      {"no pin", QSslCertificate()},
      {"another certificate pinned", certificate(StubIdentity::B)},
  };
  for (const Case &testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // A new stub for each case, so the counts of one do not carry over to the next.
    ControlServerStub stub(StubIdentity::A);
    test_support::LogCapture logs;
    auto channel = executor(stubAddress(stub), testCase.pin);
    channel->start();
    // Each failed handshake is followed by another attempt.
    ASSERT_TRUE(waitUntil([&] { return stub.handshakesStarted() >= 3; }));
    // Checked after at least three attempts, so repeated refusals do not wear the check down, and
    // no message leaves before the server has been accepted.
    EXPECT_EQ(stub.connectionsEncrypted(), 0);
    EXPECT_TRUE(stub.received().empty());
  }
}

TEST_F(MorvekServerControlExecutorTest, ALostConnectionIsReconnectedOnce) {
  ControlServerStub stub(StubIdentity::A);
  auto channel = executor(stubAddress(stub), certificate(StubIdentity::A));
  channel->start();
  // The ping sent on connecting marks the first connection as fully up before it is dropped.
  ASSERT_TRUE(waitUntil([&] { return stub.receivedCount(NetworkMessageType::PingRequest) == 1; }));
  // Capturing starts only now, so that the attempts counted below belong to this loss alone.
  test_support::LogCapture logs;
  stub.dropConnection();
  ASSERT_TRUE(waitUntil([&] { return stub.receivedCount(NetworkMessageType::PingRequest) == 2; }));
  EXPECT_EQ(stub.connectionsEncrypted(), 2);
  // The disconnect and the error of the same loss schedule one attempt.
  EXPECT_EQ(logs.texts(QtDebugMsg).filter(QStringLiteral("Next connection attempt")).size(), 1)
      << logs.texts().join(u'\n').toStdString();
}

TEST_F(MorvekServerControlExecutorTest, AnInvalidAddressIsLoggedOnceAndNeverTried) {
  // Port 0, a host of blanks only, and a default-constructed address.
  for (const HostPort &address :
       {HostPort(QStringLiteral("127.0.0.1"), 0), HostPort(QStringLiteral(" "), 7), HostPort()}) {
    SCOPED_TRACE(address.toString().toStdString());
    test_support::LogCapture logs;
    // With a ping every millisecond, the failed pings serve as a clock: two of them show that the
    // executor kept running after start().
    auto channel = executor(address, QSslCertificate(), 1);
    channel->start();
    ASSERT_TRUE(waitUntil([&] {
      return logs.texts(QtCriticalMsg).count(QStringLiteral("m_socket is nullptr")) >= 2;
    }));
    // Comparing the whole list, not just looking for the text, is what proves that the address was
    // reported once and not again on a retry.
    EXPECT_EQ(logs.texts(QtCriticalMsg).filter(QStringLiteral("Wrong params provided")),
              QStringList{QStringLiteral("Wrong params provided: m_serverHostPort=") +
                          address.toString()});
  }
}

// What the control server sends, handed to the executor as frame payloads.
TEST_F(MorvekServerControlExecutorTest, MessagesAreDispatchedByType) {
  test_support::LogCapture logs;
  auto channel = executor(HostPort(), QSslCertificate());
  // sendToServer and onIncomingMessage are not on the public interface, so the test relies on
  // create() returning this class.
  auto *impl = static_cast<MorvekServerControlExecutorImpl *>(channel.get());
  // Drops what building the executor may have logged; the checks below compare complete lists.
  logs.clear();
  impl->onIncomingMessage(ServerErrorEvent(QStringLiteral("Instance suspended")).toByteArray());
  impl->onIncomingMessage(PingRequest(1, 2, 3).toByteArray());
  // These two bytes are read as type 5, which is not a known one.
  impl->onIncomingMessage(QByteArray::fromHex("0500"));
  EXPECT_EQ(logs.texts(QtWarningMsg), QStringList{QStringLiteral("\"Instance suspended\"")});
  // The first line comes from the ping request, a valid message that the control server is not
  // expected to send. The other three all come from the two raw bytes: the value is rejected, the
  // type becomes 0, and no message is created, so nothing reaches the dispatch.
  EXPECT_EQ(logs.texts(QtCriticalMsg),
            (QStringList{QStringLiteral("Unexpected NetworkMessageType: 10"),
                         QStringLiteral("Unexpected value: 5"),
                         QStringLiteral("Unexpected NetworkMessage::NetworkMessageType: 0"),
                         QStringLiteral("Cannot create Message from QByteArray")}));
}

// Repeated or reordered account commands settle on the newest; the administrator flag and the
// rest of the account are the server's own.
TEST_F(MorvekServerControlExecutorTest, TheAccountCommandTakesOnlyNewerPasswords) {
  auto channel = executor(HostPort(), QSslCertificate());
  auto *impl = static_cast<MorvekServerControlExecutorImpl *>(channel.get());
  const auto command = [impl](const char *hash, qint64 time) {
    impl->onIncomingMessage(
        CreateOrUpdateAdminAccountCommand(QStringLiteral("operator"), QLatin1String(hash), time)
            .toByteArray());
  };
  // The account is created with the server's time, kNow, not with kNow + 100. Later commands are
  // therefore measured against kNow.
  command("first", kNow + 100);
  const User created = user("operator");
  ASSERT_FALSE(created.isNull());
  EXPECT_EQ(created.passwordHash(), QStringLiteral("first"));

  // An earlier time than the creation moment changes nothing.
  command("earlier", kNow - 1);
  // kNow - 1 lies before the stored kNow. The whole user is compared, so a change to any compared
  // field would show, not just one to the password.
  EXPECT_EQ(user("operator"), created);

  // The administrator flag, once cleared, stays so.
  m_engine->userEngine()->updateUser(
      User(created.userId(), created.userName(), created.passwordHash(), created.status(), false,
           created.properties(), created.createdUtcMillis(), created.lastModifiedUtcMillis()));
  command("newer", kNow + 200);
  const User updated = user("operator");
  EXPECT_EQ(updated.passwordHash(), QStringLiteral("newer"));
  // An update stores the command's own time, unlike the creation. This is what lets the next
  // command be compared with this one.
  EXPECT_EQ(updated.lastModifiedUtcMillis(), kNow + 200);
  EXPECT_FALSE(updated.isAdmin());
  EXPECT_EQ(updated.userId(), created.userId());
  EXPECT_EQ(updated.createdUtcMillis(), created.createdUtcMillis());
  EXPECT_EQ(updated.properties(), created.properties());

  // Equal is not newer: a second command at kNow + 200 loses even though its password differs.
  command("same time", kNow + 200);
  EXPECT_EQ(user("operator"), updated);
}

}  // namespace
