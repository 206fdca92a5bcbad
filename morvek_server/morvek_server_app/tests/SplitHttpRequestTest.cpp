#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <string>

#include "NativeTestClient.h"
#include "ServerProgram.h"
#include "SplitDelivery.h"
#include "WaitUntil.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"

using namespace client_server_protocol;
using server_program::Outcome;
using server_program::RunningServer;
using split_delivery::Delivery;
using test_support::NativeTestClient;

namespace split_http_request_test {
namespace {

const QString kAdminPassword = QStringLiteral("choose-a-password");
// Long enough for the slowest delivery under the sanitizers; only a hang reaches it.
constexpr int kAnswerLimitMillis = 30000;

enum class Transport { Plain, Tls };

// One response as the client read it. Incomplete when the server closed the connection before a
// whole response (framed by its "Content-Length") had come.
struct Answer {
  bool isComplete = false;
  QByteArray statusLine;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  // Bytes of an incomplete answer.
  QByteArray partial;

  QByteArray header(const QByteArray &name) const {
    for (const auto &[headerName, value] : headers) {
      if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
        return value;
      }
    }
    return QByteArray();
  }

  // What must not depend on the delivery: the status line, every header but those that name a
  // new session, and the body.
  std::string fixedPart() const {
    if (!isComplete) {
      return "no complete answer: " + partial.toStdString();
    }
    QByteArray text = statusLine + "\r\n";
    for (const auto &[name, value] : headers) {
      if (name.compare("Set-Cookie", Qt::CaseInsensitive) != 0) {
        text += name + ": " + value + "\r\n";
      }
    }
    return (text + "\r\n" + body).toStdString();
  }
};

// A client connection to the shared port, plain or TLS, that keeps what the server sends.
class HttpConnection {
 public:
  HttpConnection(quint16 port, Transport transport) {
    QObject::connect(&m_socket, &QSslSocket::readyRead,
                     [this] { m_received += m_socket.readAll(); });
    QObject::connect(&m_socket, &QSslSocket::disconnected, [this] { m_closed = true; });
    if (transport == Transport::Tls) {
      m_socket.setPeerVerifyMode(QSslSocket::VerifyNone);
      m_socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
      test_support::waitUntil([this] { return m_socket.isEncrypted() || m_closed; },
                              kAnswerLimitMillis);
    } else {
      m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
      test_support::waitUntil(
          [this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; },
          kAnswerLimitMillis);
    }
    m_isOpen = !m_closed && m_socket.state() == QAbstractSocket::ConnectedState;
  }

  bool isOpen() const { return m_isOpen; }
  bool isClosed() const { return m_closed; }
  QSslSocket *socket() { return &m_socket; }
  void send(const QByteArray &bytes) { m_socket.write(bytes); }

  // The next response; an incomplete one when the connection closed first or nothing came.
  Answer nextAnswer() {
    Answer answer;
    test_support::waitUntil([&] { return takeAnswer(&answer) || m_closed; }, kAnswerLimitMillis);
    if (!answer.isComplete) {
      m_received += m_socket.readAll();
      takeAnswer(&answer);
    }
    if (!answer.isComplete) {
      answer.partial = m_received;
    }
    return answer;
  }

  bool waitUntilClosed() {
    return test_support::waitUntil([this] { return m_closed; }, kAnswerLimitMillis);
  }

  // One request on this connection and its answer.
  Answer exchange(const QByteArray &request) {
    send(request);
    return nextAnswer();
  }

 private:
  bool takeAnswer(Answer *answer) {
    const qsizetype end = m_received.indexOf("\r\n\r\n");
    if (end < 0) {
      return false;
    }
    const QList<QByteArray> lines = m_received.left(end).split('\n');
    Answer parsed;
    parsed.statusLine = lines.first().trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines.at(i).trimmed();
      const qsizetype colon = line.indexOf(':');
      parsed.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const qint64 length = parsed.header("Content-Length").toLongLong();
    if (m_received.size() < end + 4 + length) {
      return false;
    }
    parsed.body = m_received.mid(end + 4, length);
    parsed.isComplete = true;
    m_received.remove(0, end + 4 + length);
    *answer = parsed;
    return true;
  }

  QByteArray m_received;
  bool m_closed = false;
  bool m_isOpen = false;
  // Last, so that it goes first, while what its signals touch is still there.
  QSslSocket m_socket;
};

std::string statusCode(const Answer &answer) {
  return answer.statusLine.split(' ').value(1).toStdString();
}

QJsonObject json(const Answer &answer) { return QJsonDocument::fromJson(answer.body).object(); }

// Each test is one row: one server, one input delivered in every way.
// The HTTP core's refusal, with the headers that every answer of the web API carries.
const std::string kRefusal =
    "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n"
    "Access-Control-Allow-Headers: Authorization, Origin, X-Requested-With, Content-Type, Accept, "
    "X-Filter\r\nAccess-Control-Allow-Methods: HEAD, GET, OPTIONS, POST, PUT, DELETE\r\n"
    "Cache-Control: private, max-age=0, s-maxage=0, no-cache, no-store\r\n\r\n";

class SplitHttpRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_server = std::make_unique<RunningServer>(
        QStringList{QStringLiteral("--storage-dir"), m_dir.filePath(QStringLiteral("storage")),
                    QStringLiteral("--create-admin"), QStringLiteral("--username"),
                    QStringLiteral("admin"), QStringLiteral("--password"), kAdminPassword});
    if (!m_server->waitUntilListening()) {
      const Outcome ended = m_server->waitUntilEnded();
      FAIL() << ended.out.toStdString() << ended.err.toStdString();
    }
  }

  // Every row ends with a server that stops cleanly on SIGTERM.
  void TearDown() override {
    // A program that has already ended has no pid, and a signal to pid 0 would reach the test.
    if (m_server->pid() <= 0) {
      const Outcome ended = m_server->waitUntilEnded();
      ADD_FAILURE() << "The server ended before the row did: " << ended.err.toStdString();
      return;
    }
    m_server->signal(SIGTERM);
    const Outcome stopped = m_server->waitUntilEnded();
    EXPECT_TRUE(stopped.ended);
    EXPECT_EQ(stopped.exitCode, 0) << stopped.err.toStdString();
  }

  QByteArray host() const { return "127.0.0.1:" + QByteArray::number(m_server->port()); }

  QByteArray request(const QByteArray &requestLine, const QList<QByteArray> &headers,
                     const QByteArray &body = {}) const {
    QByteArray bytes = requestLine + "\r\nHost: " + host() + "\r\n";
    for (const QByteArray &header : headers) {
      bytes += header + "\r\n";
    }
    return bytes + "\r\n" + body;
  }

  // Delivers `input` in every way of the split table, each on a fresh connection; every answer
  // must equal the one write's, which is returned. A second connection, kept alive, asks for
  // the status route while each input is still incomplete and must get its answer
  // (`otherStatus`). Unless the input is refused (closed with no answer, possibly before all of
  // it was written), every piece must leave, and the server must close each connection after
  // its answer, as none asks to keep it.
  Answer deliverEveryWay(Transport transport, const QByteArray &input, qsizetype headerSize,
                         const std::string &otherStatus, bool isRefused = false) {
    HttpConnection other(m_server->port(), transport);
    EXPECT_TRUE(other.isOpen());
    const QByteArray otherRequest =
        request("GET /api/v1/status HTTP/1.1", {"Connection: keep-alive"});
    Answer firstOtherAnswer;
    Answer oneWrite;
    const QList<Delivery> deliveries = split_delivery::deliveries(input.size(), headerSize);
    for (qsizetype i = 0; i < deliveries.size(); ++i) {
      const Delivery &delivery = deliveries.at(i);
      SCOPED_TRACE(delivery.name.toStdString());
      HttpConnection client(m_server->port(), transport);
      EXPECT_TRUE(client.isOpen());
      int otherAnswers = 0;
      const bool written = split_delivery::writeInPieces(client.socket(), input, delivery, [&] {
        const Answer answer = other.exchange(otherRequest);
        ++otherAnswers;
        EXPECT_EQ(statusCode(answer), otherStatus) << answer.fixedPart();
        if (i == 0) {
          firstOtherAnswer = answer;
        } else {
          EXPECT_EQ(answer.fixedPart(), firstOtherAnswer.fixedPart());
        }
      });
      EXPECT_EQ(otherAnswers, 1);
      if (!isRefused) {
        EXPECT_TRUE(written);
      }
      const Answer answer = client.nextAnswer();
      EXPECT_TRUE(client.waitUntilClosed());
      if (i == 0) {
        oneWrite = answer;
      } else {
        EXPECT_EQ(answer.fixedPart(), oneWrite.fixedPart());
      }
      if (::testing::Test::HasFailure()) {
        // One broken delivery says enough; the rest would repeat it.
        break;
      }
    }
    EXPECT_FALSE(other.isClosed());
    return oneWrite;
  }

  QTemporaryDir m_dir;
  std::unique_ptr<RunningServer> m_server;
};

TEST_F(SplitHttpRequestTest, PlainHttpIsRedirectedToTlsInEverySplit) {
  const QByteArray post = request("POST /api/v1/login HTTP/1.1",
                                  {"Content-Type: application/json", "Content-Length: 2"}, "{}");
  const Answer postAnswer =
      deliverEveryWay(Transport::Plain, post, post.size() - 2, "301");
  EXPECT_EQ(statusCode(postAnswer), "301") << postAnswer.fixedPart();
  EXPECT_EQ(postAnswer.header("Location").toStdString(),
            ("https://" + host() + "/api/v1/login").toStdString());
  EXPECT_TRUE(postAnswer.body.isEmpty());

  const QByteArray get = request("GET /index.html?x=1 HTTP/1.1", {"Accept: */*"});
  const Answer getAnswer = deliverEveryWay(Transport::Plain, get, get.size(), "301");
  EXPECT_EQ(statusCode(getAnswer), "301") << getAnswer.fixedPart();
  EXPECT_EQ(getAnswer.header("Location").toStdString(),
            ("https://" + host() + "/index.html?x=1").toStdString());
}

TEST_F(SplitHttpRequestTest, TlsRequestWithoutBodyIsAnsweredInEverySplit) {
  QFile index(QStringLiteral(MORVEK_SOURCE_DIR "/morvek_server/http_request_processor/web_client/"
                                               "morvek_web_client/index.html"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  const QByteArray get = request("GET /index.html HTTP/1.1", {"Accept: text/html"});
  const Answer answer = deliverEveryWay(Transport::Tls, get, get.size(), "400");
  EXPECT_EQ(statusCode(answer), "200") << answer.fixedPart();
  EXPECT_TRUE(answer.body == index.readAll());
}

// The body ends in one brace too many: only a body read to its last byte gives this answer (one
// cut before it would be a valid login, one cut earlier an unterminated object). No password is
// checked, since every delivery comes from one address and each check costs a hash of full
// strength in the program.
TEST_F(SplitHttpRequestTest, TlsLoginWithBodyIsAnsweredInEverySplit) {
  const QByteArray body = R"({"userName": "nobody", "password": "not-the-password"}})";
  const QByteArray login =
      request("POST /api/v1/login HTTP/1.1",
              {"Content-Type: application/json",
               "Content-Length: " + QByteArray::number(body.size())},
              body);
  const Answer answer = deliverEveryWay(Transport::Tls, login, login.size() - body.size(), "400");
  EXPECT_EQ(statusCode(answer), "400") << answer.fixedPart();
  EXPECT_EQ(json(answer),
            (QJsonObject{{"httpStatusCode", 400},
                         {"errorText", "JSON Parse Error: garbage at the end of the document"}}));
}

TEST_F(SplitHttpRequestTest, TlsChunkedBodyIsRefusedInEverySplit) {
  const QByteArray chunked = request(
      "POST /api/v1/login HTTP/1.1",
      {"Content-Type: application/json", "Transfer-Encoding: chunked"},
      "2\r\n{}\r\n0\r\n\r\n");
  const Answer answer = deliverEveryWay(Transport::Tls, chunked, chunked.indexOf("\r\n\r\n") + 4,
                                        "400", true);
  EXPECT_EQ(answer.fixedPart(), kRefusal);
}

// A CR inside the host would otherwise reach the redirect's Location.
TEST_F(SplitHttpRequestTest, PlainHostWithACarriageReturnIsRefusedInEverySplit) {
  const QByteArray get = "GET /x.html HTTP/1.1\r\nHost: example.test\rSet-Cookie: evil=1\r\n\r\n";
  const Answer answer = deliverEveryWay(Transport::Plain, get, get.size(), "301", true);
  EXPECT_EQ(answer.fixedPart(), kRefusal);
}

TEST_F(SplitHttpRequestTest, TlsMultipartUploadIsStoredInEverySplit) {
  // A message to attach to: in a private room of the admin with a second user.
  NativeTestClient admin;
  ASSERT_TRUE(admin.connectToServer(m_server->port()));
  ASSERT_NE(admin.handshake(), nullptr);
  ASSERT_NE(admin.logIn(QStringLiteral("admin"), kAdminPassword), nullptr);
  const auto bob = admin.sendAndWaitForResponse(
                            CreateUserRequest(admin.nextRequestId(), QStringLiteral("bob"),
                                              QStringLiteral("Bob's-Passw0rd"), UserProperties()))
                       .dynamicCast<CreateUserResponse>();
  ASSERT_NE(bob, nullptr);
  ASSERT_FALSE(bob->error().isError()) << bob->error().errorText().toStdString();
  const auto room = admin.sendAndWaitForResponse(
                             CreatePrivateRoomRequest(admin.nextRequestId(),
                                                      bob->createdUser().userId()))
                        .dynamicCast<CreatePrivateRoomResponse>();
  ASSERT_NE(room, nullptr);
  ASSERT_FALSE(room->error().isError()) << room->error().errorText().toStdString();
  const auto message = admin.sendAndWaitForResponse(
                                CreateTextMessageRequest(admin.nextRequestId(),
                                                         room->createdRoomId(), 0,
                                                         TextMessageType::Regular,
                                                         TextMarkupType::TextPlain,
                                                         QStringLiteral("files"), QByteArray()))
                           .dynamicCast<CreateTextMessageResponse>();
  ASSERT_NE(message, nullptr);
  ASSERT_FALSE(message->error().isError()) << message->error().errorText().toStdString();

  // The web session's cookie.
  HttpConnection web(m_server->port(), Transport::Tls);
  ASSERT_TRUE(web.isOpen());
  const QByteArray credentials =
      R"({"userName": "admin", "password": ")" + kAdminPassword.toUtf8() + R"("})";
  const Answer login = web.exchange(
      request("POST /api/v1/login HTTP/1.1",
              {"Connection: keep-alive", "Content-Type: application/json",
               "Content-Length: " + QByteArray::number(credentials.size())},
              credentials));
  ASSERT_EQ(statusCode(login), "200") << login.fixedPart();
  const QByteArray cookie = login.header("Set-Cookie").split(';').first();
  ASSERT_TRUE(cookie.startsWith("MorvekUserSessionId=")) << cookie.toStdString();

  // Content with line ends, a bare CR and near misses of the delimiter, none of which may end
  // the part; its SHA-1 by Python's hashlib.
  const QByteArray boundary = "SplitBoundary7MA4YWxkTrZu0gW";
  const char kContentSha1[] = "c35a996a46a99d30b562318fb84d4f9fa849c020";
  QByteArray content = "first line\r\nsecond line\r\n--not the boundary\r\n--" +
                       boundary.left(10) + "Z\r\rend of text\r\n\r\n";
  for (int i = 0; i < 64; ++i) {
    content += char(i * 4 + 1);
  }
  ASSERT_EQ(content.size(), 139);
  const QByteArray partHeader =
      "Content-Disposition: form-data; name=\"f\"; filename=\"split.bin\"\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-SHA1: " +
      QByteArray(kContentSha1) + "\r\n";
  const QByteArray body = "--" + boundary + "\r\n" + partHeader + "\r\n" + content + "\r\n--" +
                          boundary + "--\r\n";
  const QByteArray upload =
      request("POST /api/v1/messages/" + QByteArray::number(message->createdTextMessageId()) +
                  "/attachments HTTP/1.1",
              {"Cookie: " + cookie, "Content-Type: multipart/form-data; boundary=" + boundary,
               "Content-Length: " + QByteArray::number(body.size())},
              body);
  const Answer answer = deliverEveryWay(Transport::Tls, upload, upload.size() - body.size(), "400");
  EXPECT_EQ(statusCode(answer), "200") << answer.fixedPart();
  EXPECT_EQ(json(answer), (QJsonObject{{"httpStatusCode", 200}}));

  // One attachment per delivery, each with the bytes sent.
  const Answer page = web.exchange(request(
      "GET /api/v1/rooms/" + QByteArray::number(room->createdRoomId()) + "/messages HTTP/1.1",
      {"Connection: keep-alive", "Cookie: " + cookie}));
  ASSERT_EQ(statusCode(page), "200") << page.fixedPart();
  const QJsonArray messages = json(page).value(QStringLiteral("messages")).toArray();
  ASSERT_EQ(messages.size(), 1) << page.body.toStdString();
  const QJsonArray attachments =
      messages.first().toObject().value(QStringLiteral("attachments")).toArray();
  EXPECT_EQ(attachments.size(),
            split_delivery::deliveries(upload.size(), upload.size() - body.size()).size());
  for (const QJsonValue &attachment : attachments) {
    const QJsonObject fields = attachment.toObject();
    const qint64 attachmentId = fields.value(QStringLiteral("attachmentId")).toInteger();
    SCOPED_TRACE(attachmentId);
    EXPECT_EQ(fields.value(QStringLiteral("fileChecksum")).toString().toStdString(), kContentSha1);
    const Answer download = web.exchange(
        request("GET /api/v1/attachments/" + QByteArray::number(attachmentId) +
                    "/split.bin HTTP/1.1",
                {"Connection: keep-alive", "Cookie: " + cookie}));
    EXPECT_EQ(statusCode(download), "200") << download.fixedPart();
    EXPECT_TRUE(download.body == content) << download.body.toHex().toStdString();
  }
}

}  // namespace
}  // namespace split_http_request_test
