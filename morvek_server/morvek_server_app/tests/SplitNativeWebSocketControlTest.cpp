#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "ControlServerStub.h"
#include "DataFrame.h"
#include "HostPort.h"
#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "SplitDelivery.h"
#include "WaitUntil.h"
#include "control/ServerInitialInfoRequest.h"
#include "control/ServerInitialInfoResponse.h"
#include "core/NetworkMessageType.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"

// The readers of the server program's native, WebSocket and control connections, each fed one
// valid input in every split of split_delivery::deliveries while a second client is served.
namespace split_reader_rows {
namespace {

using client_server_protocol::HandshakeRequest;
using client_server_protocol::HandshakeResponse;
using server_program::Outcome;
using server_program::RunningServer;
using split_delivery::Delivery;
using test_support::NativeTestClient;

QString failureText(RunningServer &server) {
  const Outcome ended = server.waitUntilEnded();
  return ended.out + ended.err;
}

void expectSigtermEndsWith0(RunningServer &server) {
  server.signal(SIGTERM);
  const Outcome stopped = server.waitUntilEnded();
  EXPECT_TRUE(stopped.ended);
  EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
}

// The native client's handshake as NativeTestClient::handshake builds it on a fresh connection.
QByteArray handshakeFrame(quint16 port) {
  const HandshakeRequest request(1001, 21, HostPort(QStringLiteral("127.0.0.1"), port),
                                 client_server_protocol::NetworkMessageType::allValues());
  return DataFrame(request.toByteArray(false)).toByteArray();
}

// Served on a connection of its own while another connection's input is incomplete.
void expectHandshakeAnswered(NativeTestClient &client) {
  const QSharedPointer<HandshakeResponse> response = client.handshake();
  ASSERT_NE(response, nullptr);
  EXPECT_FALSE(response->error().isError()) << response->toString().toStdString();
}

// A TLS connection to the server that keeps what it receives.
class TlsPeer {
 public:
  TlsPeer() {
    m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    QObject::connect(&m_socket, &QSslSocket::readyRead,
                     [this] { m_received.append(m_socket.readAll()); });
  }

  bool connectTo(quint16 port) {
    m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    return test_support::waitUntil([this] {
      return m_socket.isEncrypted() || m_socket.state() == QAbstractSocket::UnconnectedState;
    }) && m_socket.isEncrypted();
  }
  // Until `complete` holds for what has arrived; false when it does not in time.
  bool waitFor(const std::function<bool(const QByteArray &)> &complete) {
    return test_support::waitUntil([&] { return complete(m_received); });
  }

  QSslSocket *socket() { return &m_socket; }
  const QByteArray &received() const { return m_received; }

 private:
  QSslSocket m_socket;
  QByteArray m_received;
};

constexpr const char *kHeaderEnd = "\r\n\r\n";

// The value of the first header line `name` in an HTTP header block; empty when there is none.
QByteArray headerValue(const QByteArray &headerBlock, const QByteArray &name) {
  for (const QByteArray &line : headerBlock.split('\n')) {
    if (line.toLower().startsWith(name.toLower() + ':')) {
      return line.mid(name.size() + 1).trimmed();
    }
  }
  return QByteArray();
}

// The cookie "MorvekUserSessionId=..." of a REST login; empty when the login failed.
QByteArray logInOverRest(quint16 port, const QByteArray &userName, const QByteArray &password) {
  TlsPeer peer;
  if (!peer.connectTo(port)) {
    return QByteArray();
  }
  const QByteArray body = R"({"userName": ")" + userName + R"(", "password": ")" + password +
                          R"("})";
  peer.socket()->write("POST /api/v1/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Content-Type: application/json\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\n\r\n" + body);
  peer.waitFor([](const QByteArray &received) {
    const qsizetype end = received.indexOf(kHeaderEnd);
    return end >= 0 &&
           received.size() >= end + 4 + headerValue(received.left(end), "Content-Length").toInt();
  });
  const QRegularExpression cookie(QStringLiteral("Set-Cookie: (MorvekUserSessionId=[0-9a-f]+);"),
                                  QRegularExpression::CaseInsensitiveOption);
  return cookie.match(QString::fromLatin1(peer.received())).captured(1).toLatin1();
}

// A client's ping frame: final, opcode 9, masked as every client frame must be.
QByteArray maskedPingFrame(const QByteArray &payload) {
  const char mask[] = {'\x37', '\xfa', '\x21', '\x3d'};
  QByteArray frame;
  frame.append(char(0x89));
  frame.append(char(0x80 | payload.size()));
  frame.append(mask, 4);
  for (qsizetype i = 0; i < payload.size(); ++i) {
    frame.append(char(payload.at(i) ^ mask[i % 4]));
  }
  return frame;
}

// What the server wrote on a WebSocket connection: the response's status line, its accept
// value, and the frames after its header block.
struct WebSocketAnswer {
  QByteArray statusLine;
  QByteArray accept;
  QByteArray frames;

  bool operator==(const WebSocketAnswer &) const = default;
};

void PrintTo(const WebSocketAnswer &answer, std::ostream *out) {
  *out << answer.statusLine.constData() << " / " << answer.accept.constData() << " / "
       << answer.frames.toHex(' ').constData();
}

WebSocketAnswer webSocketAnswerOf(const QByteArray &received) {
  const qsizetype end = received.indexOf(kHeaderEnd);
  const QByteArray headerBlock = received.left(end);
  return {headerBlock.left(headerBlock.indexOf("\r\n")),
          headerValue(headerBlock, "Sec-WebSocket-Accept"), received.mid(end + 4)};
}

QByteArray initialInfoRequestFrame(qint32 requestId) {
  const morvek_server_control_protocol::ServerInitialInfoRequest request(requestId);
  return DataFrame(request.toByteArray()).toByteArray();
}

// The stub's ServerInitialInfoResponse to the request; null while none has come.
const morvek_server_control_protocol::ServerInitialInfoResponse *initialInfoResponse(
    const control_test::ControlServerStub &stub, qint32 requestId) {
  for (const auto &message : stub.received()) {
    const auto *info =
        dynamic_cast<const morvek_server_control_protocol::ServerInitialInfoResponse *>(
            message.get());
    if (info != nullptr && info->requestId() == requestId) {
      return info;
    }
  }
  return nullptr;
}

// A crowd of native connections that all come, are answered and leave; once it is gone the server
// gives the room it took back on every thread, from its connection tables, its threads' posted-
// event lists and their epoll and timer tables.
void letACrowdComeAndGo(RunningServer &server, const QByteArray &frame) {
  // Above the size from which the server returns a crowd's memory.
  constexpr int kCrowd = 260;
  std::vector<std::unique_ptr<NativeTestClient>> crowd;
  const auto connect = [&server, frame](NativeTestClient *client) {
    client->socket()->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
    // Held by the socket until its handshake is done.
    client->sendRaw(frame);
  };
  for (int i = 0; i < kCrowd; ++i) {
    crowd.push_back(std::make_unique<NativeTestClient>());
    NativeTestClient *client = crowd.back().get();
    // On a loaded machine a hand-shake may wait in the queue past the protocol time-out, and
    // the server closes it as it does for any slow peer; the client comes again, as real
    // clients do. A connection that stays open unanswered still fails the test.
    QObject::connect(client->socket(), &QAbstractSocket::disconnected, client, [client, connect] {
      if (client->receivedPayloads().isEmpty()) {
        QTimer::singleShot(0, client, [client, connect] { connect(client); });
      }
    });
    connect(client);
  }
  ASSERT_TRUE(test_support::waitUntil(
      [&] {
        return std::all_of(crowd.begin(), crowd.end(),
                           [](const auto &client) { return !client->receivedPayloads().isEmpty(); });
      },
      120000));
  crowd.clear();
  EXPECT_TRUE(server.waitForOutput(QStringLiteral("Returning the memory of a crowd of")));
}

// Each piece is a TLS record of its own; the cut at 1 sends "Q" alone, fewer bytes than the
// signature, then the rest. No split may lose the frame or spin its socket-worker thread. The
// deliveries come after a crowd has left, on threads that have given back its room.
TEST(SplitNativeWebSocketControlTest, TheNativeFrameReaderAnswersAHandshakeInEverySplit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunningServer server({QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage"))});
  ASSERT_TRUE(server.waitUntilListening()) << failureText(server).toStdString();
  const QByteArray input = handshakeFrame(server.port());
  letACrowdComeAndGo(server, input);
  NativeTestClient second;
  ASSERT_TRUE(second.connectToServer(server.port()));

  HandshakeResponse first;
  for (const Delivery &delivery :
       split_delivery::deliveries(input.size(), DataFrame::kHeaderSize)) {
    SCOPED_TRACE(delivery.name.toStdString());
    NativeTestClient client;
    ASSERT_TRUE(client.connectToServer(server.port()));
    ASSERT_TRUE(split_delivery::writeInPieces(client.socket(), input, delivery,
                                              [&] { expectHandshakeAnswered(second); }));
    ASSERT_TRUE(client.waitForPayloads(1));
    const auto response = client.receivedMessages().first().dynamicCast<HandshakeResponse>();
    ASSERT_NE(response, nullptr);
    if (delivery.cuts.isEmpty()) {
      first = *response;
      EXPECT_EQ(first.requestId(), 1001);
      EXPECT_FALSE(first.error().isError()) << first.toString().toStdString();
      EXPECT_EQ(first.minProtocolVersionSupportedByServer(), 21);
      EXPECT_EQ(first.maxProtocolVersionSupportedByServer(), 21);
      EXPECT_FALSE(first.serverId().isEmpty());
    } else {
      EXPECT_EQ(*response, first) << response->toString().toStdString();
    }
  }
  expectSigtermEndsWith0(server);
}

// A server on the directory's storage whose administrator "admin" has the password
// "split-secret".
QStringList withAdmin(const QTemporaryDir &dir) {
  return {QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
          QStringLiteral("--create-admin"), QStringLiteral("--username"), QStringLiteral("admin"),
          QStringLiteral("--password"), QStringLiteral("split-secret")};
}

// The upgrade request and a ping as one input, whose header is the request. A client sends frames
// only once the 101 has come (RFC 6455, 4.1), so the ping's pieces wait for it: a ping that comes
// with the end of the request is answered by Qt 6.4's QWebSocket before it stops masking.
TEST(SplitNativeWebSocketControlTest, TheWebSocketFrameReaderAnswersUpgradeAndPingInEverySplit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunningServer server(withAdmin(dir));
  ASSERT_TRUE(server.waitUntilListening()) << failureText(server).toStdString();
  const QByteArray cookie = logInOverRest(server.port(), "admin", "split-secret");
  ASSERT_FALSE(cookie.isEmpty());
  NativeTestClient second;
  ASSERT_TRUE(second.connectToServer(server.port()));

  // The accept value of this key, per RFC 6455, taken with Python's hashlib.
  const QByteArray upgrade = "GET /api/v1/events HTTP/1.1\r\n"
                             "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"
                             "Upgrade: websocket\r\n"
                             "Connection: Upgrade\r\n"
                             "Sec-WebSocket-Key: c3BsaXQtZGVsaXZlcnkxNg==\r\n"
                             "Sec-WebSocket-Version: 13\r\n"
                             "Cookie: " + cookie + "\r\n\r\n";
  const QByteArray ping = maskedPingFrame("split-ping");
  const WebSocketAnswer expected{"HTTP/1.1 101 Switching Protocols", "qYo+so4ldc+i9ze5vXxRHyEnDAQ=",
                                 QByteArray("\x8a\x0a") + "split-ping"};
  WebSocketAnswer first;
  for (const Delivery &delivery :
       split_delivery::deliveries(upgrade.size() + ping.size(), upgrade.size())) {
    SCOPED_TRACE(delivery.name.toStdString());
    Delivery ofRequest{delivery.name, {}, delivery.pauseMillis};
    Delivery ofPing = ofRequest;
    for (const qsizetype cut : delivery.cuts) {
      if (cut < upgrade.size()) {
        ofRequest.cuts.append(cut);
      } else if (cut > upgrade.size()) {
        ofPing.cuts.append(cut - upgrade.size());
      }
    }
    TlsPeer peer;
    ASSERT_TRUE(peer.connectTo(server.port()));
    ASSERT_TRUE(split_delivery::writeInPieces(peer.socket(), upgrade, ofRequest,
                                              [&] { expectHandshakeAnswered(second); }));
    ASSERT_TRUE(peer.waitFor(
        [](const QByteArray &received) { return received.contains(kHeaderEnd); }))
        << peer.received().constData();
    ASSERT_TRUE(split_delivery::writeInPieces(peer.socket(), ping, ofPing));
    const bool complete = peer.waitFor([&](const QByteArray &received) {
      return received.size() >= received.indexOf(kHeaderEnd) + 4 + expected.frames.size();
    });
    const WebSocketAnswer answer = webSocketAnswerOf(peer.received());
    if (delivery.cuts.isEmpty()) {
      first = answer;
      EXPECT_EQ(first, expected);
    } else {
      EXPECT_EQ(answer, first);
    }
    ASSERT_TRUE(complete);
  }
  expectSigtermEndsWith0(server);
}

// An upgrade without its version is answered 400 however it arrives, never left silent.
TEST(SplitNativeWebSocketControlTest, AnUpgradeWithoutItsVersionIsAnswered400InEverySplit) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunningServer server(withAdmin(dir));
  ASSERT_TRUE(server.waitUntilListening()) << failureText(server).toStdString();
  NativeTestClient second;
  ASSERT_TRUE(second.connectToServer(server.port()));
  const QByteArray upgrade = "GET /api/v1/events HTTP/1.1\r\n"
                             "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"
                             "Upgrade: websocket\r\n"
                             "Connection: Upgrade\r\n"
                             "Sec-WebSocket-Key: c3BsaXQtZGVsaXZlcnkxNg==\r\n\r\n";
  const QByteArray expected = "HTTP/1.1 400 Bad Request\r\nSec-WebSocket-Version: 13\r\n"
                              "Connection: close\r\nContent-Length: 0\r\n\r\n";
  for (const Delivery &delivery : split_delivery::deliveries(upgrade.size(), upgrade.size())) {
    SCOPED_TRACE(delivery.name.toStdString());
    TlsPeer peer;
    ASSERT_TRUE(peer.connectTo(server.port()));
    ASSERT_TRUE(split_delivery::writeInPieces(peer.socket(), upgrade, delivery,
                                              [&] { expectHandshakeAnswered(second); }));
    ASSERT_TRUE(peer.waitFor([&](const QByteArray &received) { return received.size() >= expected.size(); }))
        << peer.received().constData();
    EXPECT_EQ(peer.received(), expected);
  }
  expectSigtermEndsWith0(server);
}

// The server is the client here: the control server stub writes the request in pieces.
TEST(SplitNativeWebSocketControlTest, TheControlChannelReaderAnswersInitialInfoInEverySplit) {
  using namespace morvek_server_control_protocol;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  control_test::ControlServerStub stub(control_test::StubIdentity::A);
  const QString certificateFile = dir.filePath(QStringLiteral("control.pem"));
  QFile file(certificateFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(control_test::certificatePem(control_test::StubIdentity::A));
  file.close();
  RunningServer server({QStringLiteral("--storage-dir"), dir.filePath(QStringLiteral("storage")),
                        QStringLiteral("--cloud"), QStringLiteral("--control-server"),
                        QStringLiteral("127.0.0.1:%1").arg(stub.port()),
                        QStringLiteral("--control-server-certificate"), certificateFile});
  ASSERT_TRUE(server.waitUntilListening()) << failureText(server).toStdString();
  ASSERT_TRUE(control_test::waitUntil(
      [&] { return stub.receivedCount(NetworkMessageType::PingRequest) >= 1; }, 120000));
  NativeTestClient second;
  ASSERT_TRUE(second.connectToServer(server.port()));

  ServerInitialInfoResponse first;
  qint32 requestId = 100;
  for (const Delivery &delivery :
       split_delivery::deliveries(initialInfoRequestFrame(requestId).size(),
                                  DataFrame::kHeaderSize)) {
    SCOPED_TRACE(delivery.name.toStdString());
    ++requestId;
    ASSERT_TRUE(stub.sendInPieces(initialInfoRequestFrame(requestId), delivery,
                                  [&] { expectHandshakeAnswered(second); }));
    ASSERT_TRUE(control_test::waitUntil(
        [&] { return initialInfoResponse(stub, requestId) != nullptr; }));
    const ServerInitialInfoResponse &response = *initialInfoResponse(stub, requestId);
    if (delivery.cuts.isEmpty()) {
      first = response;
      EXPECT_EQ(first.processId(), server.pid());
      EXPECT_EQ(first.host(), QStringLiteral("127.0.0.1"));
      EXPECT_EQ(first.port(), server.port());
    } else {
      EXPECT_EQ(response, ServerInitialInfoResponse(requestId, first.processId(),
                                                    first.workingDirectory(), first.host(),
                                                    first.port()))
          << response.toString().toStdString();
    }
  }
  expectSigtermEndsWith0(server);
}

}  // namespace
}  // namespace split_reader_rows
