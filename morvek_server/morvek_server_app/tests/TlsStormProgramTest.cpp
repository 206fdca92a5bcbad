#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "WaitUntil.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/TcpPingResponse.h"

namespace tls_storm_rows {
namespace {

using client_server_protocol::TcpPingRequest;
using client_server_protocol::TcpPingResponse;
using server_program::Outcome;
using server_program::RunningServer;
using test_support::NativeTestClient;

const QString kPassword = QStringLiteral("choose-a-password");
constexpr int kStormConnections = 200;
// The test's own limit; a loaded machine under the sanitizers needs a small part of it.
constexpr int kStormLimitMillis = 240000;

// The bytes of the first whole HTTP answer in `received` (Content-Length bodies only); empty
// while it is incomplete.
QByteArray firstAnswer(const QByteArray &received) {
  const qsizetype headEnd = received.indexOf("\r\n\r\n");
  if (headEnd < 0) {
    return {};
  }
  const QByteArray head = received.left(headEnd).toLower();
  const qsizetype field = head.indexOf("\r\ncontent-length:");
  const qsizetype valueEnd = head.indexOf("\r\n", field + 2);
  const qsizetype valueStart = field + 17;
  const qsizetype length =
      field < 0 ? 0
                : head.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart).trimmed().toLongLong();
  const qsizetype total = headEnd + 4 + length;
  return received.size() >= total ? received.left(total) : QByteArray();
}

// A TLS connection that keeps what it receives.
struct HttpsPeer {
  explicit HttpsPeer(quint16 port) {
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    QObject::connect(&socket, &QSslSocket::readyRead, [this] { received += socket.readAll(); });
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
  }

  // Sends the request and waits for its whole answer, which it takes from what was received.
  QByteArray exchange(const QByteArray &request) {
    socket.write(request);
    QByteArray answer;
    test_support::waitUntil([&] {
      answer = firstAnswer(received);
      return !answer.isEmpty() || socket.state() == QAbstractSocket::UnconnectedState;
    });
    received.remove(0, answer.size());
    return answer;
  }

  QSslSocket socket;
  QByteArray received;
};

// 200 new TLS connections at once, as a reconnect after an outage brings them, while a native
// client that has logged in pings and a keep-alive HTTPS client asks for its status, each
// waiting for its answer before it asks again: every request of the two is answered, each of
// the 200 gets its answer too, and the server stops cleanly afterwards.
TEST(TlsStormProgramTest, EveryRequestIsAnsweredWhileACrowdOfTlsClientsConnects) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunningServer server({QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
                        QStringLiteral("--create-admin"), QStringLiteral("--username"),
                        QStringLiteral("admin"), QStringLiteral("--password"), kPassword});
  if (!server.waitUntilListening()) {
    const Outcome ended = server.waitUntilEnded();
    FAIL() << ended.out.toStdString() << ended.err.toStdString();
  }
  NativeTestClient native;
  ASSERT_TRUE(native.connectToServer(server.port()));
  ASSERT_NE(native.handshake(), nullptr);
  const auto login = native.logIn(QStringLiteral("admin"), kPassword);
  ASSERT_NE(login, nullptr);
  ASSERT_FALSE(native.userSessionId().isEmpty());
  // The native session serves as the web client's bearer.
  const QByteArray status = "GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Connection: keep-alive\r\nAuthorization: Bearer " +
                            native.userSessionId().toHex() + "\r\n\r\n";
  HttpsPeer web(server.port());
  ASSERT_TRUE(web.exchange(status).startsWith("HTTP/1.1 200 "));

  const QByteArray stormRequest = "GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  std::vector<std::unique_ptr<HttpsPeer>> storm;
  for (int i = 0; i < kStormConnections; ++i) {
    storm.push_back(std::make_unique<HttpsPeer>(server.port()));
    // Held by the socket until its handshake is done.
    storm.back()->socket.write(stormRequest);
  }
  // On a loaded machine a hand-shake may wait in the pool past the protocol time-out, and the
  // server closes it as it does for any slow peer; such a member of the crowd comes again, as
  // real clients do. The two clients that ask throughout never do.
  const auto reconnectClosedOnes = [&] {
    for (const auto &peer : storm) {
      if (peer->socket.state() == QAbstractSocket::UnconnectedState &&
          firstAnswer(peer->received).isEmpty()) {
        peer->received.clear();
        peer->socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        peer->socket.write(stormRequest);
      }
    }
  };
  const auto stormAnswered = [&] {
    for (const auto &peer : storm) {
      if (firstAnswer(peer->received).isEmpty()) {
        return false;
      }
    }
    return true;
  };
  int pings = 0;
  int statusRequests = 0;
  const QDeadlineTimer limit(kStormLimitMillis);
  // At least one round, and rounds until the last of the crowd has its answer.
  do {
    const auto pong = native.sendAndWaitForResponse(
        TcpPingRequest(native.nextRequestId(), 0, 0)).dynamicCast<TcpPingResponse>();
    ASSERT_NE(pong, nullptr) << "ping " << pings;
    ++pings;
    const QByteArray answer = web.exchange(status);
    ASSERT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << "request " << statusRequests << ": "
                                                   << answer.constData();
    ++statusRequests;
    reconnectClosedOnes();
  } while (!stormAnswered() && !limit.hasExpired());
  for (int i = 0; i < kStormConnections; ++i) {
    EXPECT_TRUE(storm.at(size_t(i))->received.startsWith("HTTP/1.1 ")) << "connection " << i;
  }
  EXPECT_TRUE(native.isConnected());
  EXPECT_EQ(web.socket.state(), QAbstractSocket::ConnectedState);
  RecordProperty("pings", pings);
  RecordProperty("status_requests", statusRequests);

  storm.clear();
  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
}

}  // namespace
}  // namespace tls_storm_rows
