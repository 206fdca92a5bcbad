#include <gtest/gtest.h>

#include <algorithm>

#include <QEventLoop>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "HttpSession.h"
#include "HttpTestSupport.h"
#include "HttpCookie.h"
#include "LogCapture.h"
#include "TurnCommitGate.h"

namespace {

using http_test::ParsedResponse;
using http_test::RawHttpClient;
using http_test::Transport;

// A server on loopback whose application hands every context to answer().
struct ServerFixture {
  explicit ServerFixture(Transport transport = Transport::Plain) : transport(transport) {
    QObject::connect(&server, &HttpServer::httpRequest, [this](HttpRequestContext *context) {
      contexts.append(context);
      answer(context);
    });
  }

  quint16 port() const { return listener.serverPort(); }
  QString url(const char *path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(QString::fromUtf8(path));
  }

  Transport transport;
  HttpServer server;
  http_test::LoopbackHttpListener listener{&server, transport};
  QList<QPointer<HttpRequestContext>> contexts;
  std::function<void(HttpRequestContext *)> answer = [](HttpRequestContext *context) {
    context->response()->send("hello");
  };
};

// The literal's bytes, NULs included.
template <std::size_t N>
QByteArray literalBytes(const char (&text)[N]) {
  return QByteArray(text, N - 1);
}

QByteArray keepAliveGet(const QByteArray &path, const QByteArray &extra = QByteArray()) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n" + extra + "\r\n";
}

TEST(HttpServerTest, CurlGetsOkAndTheConnectionStaysOnlyWhenAsked) {
  for (const bool keepAlive : {true, false}) {
    SCOPED_TRACE(keepAlive);
    ServerFixture fixture;
    QStringList arguments{QStringLiteral("-sv"), fixture.url("/a"), fixture.url("/b")};
    if (keepAlive) {
      arguments << QStringLiteral("-H") << QStringLiteral("Connection: keep-alive");
    }
    const http_test::ProgramResult curl = http_test::runProgram(QStringLiteral("curl"), arguments);
    ASSERT_TRUE(curl.ok) << curl.errors.constData();
    EXPECT_EQ(curl.output, QByteArray("hellohello"));
    EXPECT_TRUE(curl.errors.contains("< HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(curl.errors.contains("< Content-Length: 5\r\n"));
    EXPECT_EQ(fixture.listener.connectionCount(), keepAlive ? 1 : 2);
  }
}

TEST(HttpServerTest, OneSessionCookieSecureOnlyOverTls) {
  for (const Transport transport : {Transport::Plain, Transport::Tls}) {
    SCOPED_TRACE(transport == Transport::Tls ? "TLS" : "plain");
    ServerFixture fixture(transport);
    QList<QPointer<HttpSession>> sessions;
    fixture.answer = [&sessions](HttpRequestContext *context) {
      HttpSession *session = context->session();
      EXPECT_EQ(context->session(), session);
      sessions.append(session);
      context->response()->send("ok");
    };
    RawHttpClient client(fixture.port(), transport);
    ASSERT_TRUE(client.isConnected());

    client.send(keepAliveGet("/1"));
    QList<ParsedResponse> responses = client.waitForResponses(1);
    ASSERT_EQ(responses.size(), 1);
    ASSERT_EQ(responses.at(0).headerCount("Set-Cookie"), 1);
    const QString cookie = QString::fromUtf8(responses.at(0).header("Set-Cookie"));
    const QString form = transport == Transport::Tls
                             ? QStringLiteral("^SessionId=([0-9a-f]{40});Path=/;Secure;HttpOnly;SameSite=Strict;$")
                             : QStringLiteral("^SessionId=([0-9a-f]{40});Path=/;HttpOnly;SameSite=Strict;$");
    const QRegularExpressionMatch match = QRegularExpression(form).match(cookie);
    ASSERT_TRUE(match.hasMatch()) << cookie.toStdString();
    const QByteArray id = match.captured(1).toLatin1();
    EXPECT_EQ(sessions.at(0)->id(), id);

    client.send(keepAliveGet("/2", "Cookie: other=1; SessionId=" + id + "\r\n"));
    client.send(keepAliveGet("/3", "Cookie: SessionId=" + QByteArray(40, 'e') + "\r\n"));
    responses = client.waitForResponses(3);
    ASSERT_EQ(responses.size(), 3);
    EXPECT_EQ(responses.at(1).headerCount("Set-Cookie"), 0);
    EXPECT_EQ(sessions.at(1), sessions.at(0));
    EXPECT_EQ(responses.at(2).headerCount("Set-Cookie"), 1);
    ASSERT_EQ(sessions.size(), 3);
    EXPECT_NE(sessions.at(2), sessions.at(0));
    EXPECT_NE(sessions.at(2)->id(), QByteArray(40, 'e'));
  }
}

TEST(HttpServerTest, PipelinedResponsesLeaveInRequestOrder) {
  ServerFixture fixture;
  fixture.answer = [](HttpRequestContext *) {};
  RawHttpClient client(fixture.port(), Transport::Plain);
  client.send(keepAliveGet("/first") + keepAliveGet("/second"));
  ASSERT_TRUE(http_test::waitUntil([&] { return fixture.contexts.size() == 2; }));
  const QByteArray large(200000, 's');
  fixture.contexts.at(1)->response()->send(large);
  http_test::drainEvents();
  fixture.contexts.at(0)->response()->send("first");
  const QList<ParsedResponse> responses = client.waitForResponses(2);
  ASSERT_EQ(responses.size(), 2);
  EXPECT_EQ(responses.at(0).body, QByteArray("first"));
  EXPECT_TRUE(responses.at(1).body == large);
  EXPECT_TRUE(client.unparsed().isEmpty());
  EXPECT_FALSE(client.isDisconnected());
}

// An answer made while the turn's transaction is open leaves once it is committed, and the
// answers behind it on the connection wait too; after a failed commit a success becomes 500
// "Storage write failed" without its cookie, and an error answer stays.
TEST(HttpServerTest, AnswersOfAnOpenTransactionLeaveAfterItsCommitOrAsAFailure) {
  const struct {
    const char *name;
    bool isCommitted;
    QByteArray firstStatus;
    QByteArray firstBody;
    int firstCookies;
  } cases[] = {
      {"committed", true, "HTTP/1.1 200 OK", "stored", 1},
      {"failed", false, "HTTP/1.1 500 Internal Server Error", "Storage write failed", 0},
  };
  for (const auto &testCase : cases) {
    SCOPED_TRACE(testCase.name);
    ServerFixture fixture;
    TurnCommitGate &gate = TurnCommitGate::current();
    fixture.answer = [&gate](HttpRequestContext *context) {
      if (context->request()->path() == QLatin1String("/write")) {
        gate.onTransactionOpened();
        context->response()->addCookie(HttpCookie(QStringLiteral("name"), QStringLiteral("v")));
        context->response()->send("stored");
      } else {
        context->response()->setStatusCode(404);
        context->response()->send("missing");
      }
    };
    RawHttpClient client(fixture.port(), Transport::Plain);
    client.send(keepAliveGet("/write") + keepAliveGet("/read"));
    ASSERT_TRUE(http_test::waitUntil([&] { return fixture.contexts.size() == 2; }));
    http_test::drainEvents();
    EXPECT_TRUE(client.unparsed().isEmpty());
    if (testCase.isCommitted) {
      gate.onTransactionCommitted();
    } else {
      gate.onTransactionFailed();
    }
    const QList<ParsedResponse> responses = client.waitForResponses(2);
    ASSERT_EQ(responses.size(), 2);
    EXPECT_EQ(responses.at(0).statusLine, testCase.firstStatus);
    EXPECT_EQ(responses.at(0).body, testCase.firstBody);
    EXPECT_EQ(responses.at(0).headerCount("Set-Cookie"), testCase.firstCookies);
    EXPECT_EQ(responses.at(1).statusLine, QByteArray("HTTP/1.1 404 Not Found"));
    EXPECT_EQ(responses.at(1).body, QByteArray("missing"));
    EXPECT_FALSE(client.isDisconnected());
  }
}

TEST(HttpServerTest, AMegabyteArrivesWholeOverPlainAndTls) {
  QByteArray body(1 << 20, Qt::Uninitialized);
  for (int i = 0; i < body.size(); ++i) {
    body[i] = char(i * 7 + i / 251);
  }
  for (const Transport transport : {Transport::Plain, Transport::Tls}) {
    SCOPED_TRACE(transport == Transport::Tls ? "TLS" : "plain");
    ServerFixture fixture(transport);
    fixture.answer = [&body](HttpRequestContext *context) { context->response()->send(body); };
    RawHttpClient client(fixture.port(), transport);
    client.send(keepAliveGet("/big"));
    const QList<ParsedResponse> responses = client.waitForResponses(1);
    ASSERT_EQ(responses.size(), 1);
    EXPECT_EQ(responses.at(0).header("Content-Length"), QByteArray("1048576"));
    EXPECT_TRUE(responses.at(0).body == body);
    // Kept alive: the same connection answers again.
    client.send(keepAliveGet("/big"));
    EXPECT_EQ(client.waitForResponses(2).size(), 2);
  }
}

TEST(HttpServerTest, MalformedRequestsCloseTheConnectionWithoutAStatus) {
  const QByteArray longLine = "GET /" + QByteArray(32769, 'a');
  for (const QByteArray &request :
       {longLine, longLine + " HTTP/1.1\r\n\r\n", QByteArray("POST /a HTTP/1.1\r\nContent-Length: 209715201\r\n\r\n")}) {
    SCOPED_TRACE(request.left(60).constData());
    test_support::LogCapture capture;
    ServerFixture fixture;
    RawHttpClient client(fixture.port(), Transport::Plain);
    client.send(request);
    EXPECT_TRUE(client.waitForDisconnect());
    EXPECT_TRUE(client.unparsed().isEmpty());
    EXPECT_TRUE(fixture.contexts.isEmpty());
    EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("HttpRequestStreamReader error occurred.")});
  }
}

// A byte that could end a header line in some reader, or a body framing that is not read, is
// answered 400 and closed; nothing of the request reaches the application or a response.
TEST(HttpServerTest, ForbiddenBytesAndTransferCodingsAreAnswered400AndClosed) {
  const struct {
    const char *name;
    QByteArray request;
  } rows[] = {
      {"CR in the host", "GET /x.html HTTP/1.1\r\nHost: example.test\rSet-Cookie: evil=1\r\n\r\n"},
      {"CR in the target", "GET /x\rSet-Cookie:evil=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
      {"NUL in the target", literalBytes("GET /a\0b HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")},
      {"NUL in a value", literalBytes("GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: b\0c\r\n\r\n")},
      {"CR in a name", "GET /a HTTP/1.1\r\nX\rY: b\r\n\r\n"},
      {"chunked POST", "POST /a HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"},
      {"coded GET", "GET /a HTTP/1.1\r\nTransfer-Encoding: gzip\r\nContent-Length: 0\r\n\r\n"},
      {"after a kept-alive request",
       keepAliveGet("/fine") + "GET /a HTTP/1.1\r\nHost: a\rb\r\n\r\n" + keepAliveGet("/never")},
  };
  for (const Transport transport : {Transport::Plain, Transport::Tls}) {
    for (const auto &row : rows) {
      SCOPED_TRACE(std::string(row.name) + (transport == Transport::Tls ? " over TLS" : ""));
      test_support::LogCapture capture;
      ServerFixture fixture(transport);
      RawHttpClient client(fixture.port(), transport);
      ASSERT_TRUE(client.isConnected());
      client.send(row.request);
      EXPECT_TRUE(client.waitForDisconnect());
      const bool keptAlive = row.request.startsWith(keepAliveGet("/fine"));
      const QList<ParsedResponse> responses = client.waitForResponses(3);
      ASSERT_EQ(responses.size(), keptAlive ? 2 : 1) << client.unparsed().constData();
      const ParsedResponse &refusal = responses.back();
      EXPECT_EQ(refusal.statusLine, QByteArray("HTTP/1.1 400 Bad Request"));
      EXPECT_EQ(refusal.headers, (QList<QPair<QByteArray, QByteArray>>{{"Connection", "close"}, {"Content-Length", "0"}}));
      EXPECT_TRUE(client.unparsed().isEmpty());
      EXPECT_EQ(fixture.contexts.size(), keptAlive ? 1 : 0);
      EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{QStringLiteral("HttpRequestStreamReader error occurred.")});
    }
  }
}

// Only a length or a transfer coding says that a body follows (a type alone does not), and
// every method is answered without one.
TEST(HttpServerTest, RequestsWithoutALengthHaveNoBodyAndAreAnswered) {
  for (const char *method : {"DELETE", "POST", "PUT", "PATCH"}) {
    SCOPED_TRACE(method);
    ServerFixture fixture;
    QByteArray bodies;
    fixture.answer = [&bodies](HttpRequestContext *context) {
      bodies += context->request()->body()->data();
      context->response()->send("done");
    };
    RawHttpClient client(fixture.port(), Transport::Plain);
    client.send(QByteArray(method) + " /api/v1/messages/7 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                "Connection: keep-alive\r\nContent-Type: application/json\r\n\r\n" + keepAliveGet("/next"));
    const QList<ParsedResponse> responses = client.waitForResponses(2);
    ASSERT_EQ(responses.size(), 2);
    EXPECT_EQ(responses.at(0).statusLine, QByteArray("HTTP/1.1 200 OK"));
    EXPECT_EQ(responses.at(0).body, QByteArray("done"));
    EXPECT_EQ(responses.at(0).header("Connection"), QByteArray("keep-alive"));
    EXPECT_TRUE(bodies.isEmpty());
    EXPECT_FALSE(client.isDisconnected());
  }
}

TEST(HttpServerTest, APeerThatLeavesTakesItsPendingContextsAlong) {
  ServerFixture fixture;
  fixture.answer = [](HttpRequestContext *) {};
  {
    RawHttpClient client(fixture.port(), Transport::Plain);
    client.send(keepAliveGet("/slow"));
    ASSERT_TRUE(http_test::waitUntil([&] { return fixture.contexts.size() == 1; }));
  }
  ASSERT_TRUE(http_test::waitUntil([&] {
    http_test::drainEvents();
    return fixture.contexts.at(0).isNull();
  }));
}

TEST(HttpServerTest, StalledHeadersBodiesAndIdleConnectionsAreClosedAtTheirTimeOuts) {
  const QByteArray stalledBody =
      "POST /a HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n" + QByteArray(10, 'b');
  const struct {
    const char *name;
    QByteArray request;
    bool isAnswered;
    QString line;
  } cases[] = {
      {"half a header block", "GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n", false,
       QStringLiteral("HTTP request header incomplete for too long, closing.")},
      {"idle after a response", keepAliveGet("/a"), true,
       QStringLiteral("HTTP connection idle for too long, closing.")},
      {"10 of 1000 body bytes", stalledBody, false,
       QStringLiteral("HTTP request body incomplete for too long, closing.")},
  };
  for (const auto &row : cases) {
    SCOPED_TRACE(row.name);
    test_support::LogCapture capture;
    ServerFixture fixture;
    fixture.server.setRequestHeaderTimeoutMillis(300);
    fixture.server.setIdleTimeoutMillis(300);
    RawHttpClient client(fixture.port(), Transport::Plain);
    client.send(row.request);
    if (row.isAnswered) {
      ASSERT_EQ(client.waitForResponses(1).size(), 1);
    }
    EXPECT_TRUE(client.waitForDisconnect());
    EXPECT_EQ(fixture.contexts.size(), row.isAnswered ? 1 : 0);
    EXPECT_EQ(capture.texts(QtDebugMsg).filter(QStringLiteral("for too long")), QStringList{row.line});
  }
}

// The body's time-out counts silence, not the whole upload: a body that keeps coming is read
// to its end however long it takes.
TEST(HttpServerTest, ABodyThatKeepsArrivingOutlastsItsTimeOut) {
  ServerFixture fixture;
  fixture.server.setRequestHeaderTimeoutMillis(2000);
  fixture.answer = [](HttpRequestContext *context) {
    context->response()->send(context->request()->body()->data());
  };
  RawHttpClient client(fixture.port(), Transport::Plain);
  client.send("POST /a HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\n");
  for (const char *piece : {"1", "2", "3", "4", "5"}) {
    QEventLoop loop;
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
    client.send(piece);
  }
  const QList<ParsedResponse> responses = client.waitForResponses(1);
  ASSERT_EQ(responses.size(), 1);
  EXPECT_EQ(responses.at(0).body, QByteArray("12345"));
}

}  // namespace

namespace {

// A multipart POST of one file part whose content is `size` bytes, the close delimiter included.
QByteArray multipartUpload(qint64 size) {
  return "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n"
         "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n"
         "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"f.bin\"\r\n\r\n" +
         QByteArray(size, 'u') + "\r\n--XyZ--\r\n";
}

}  // namespace

// A body whose temporary file cannot be written is answered "Storage write failed" before it has
// all arrived; the client reads the whole answer and then the end of the stream, because the
// connection drops what still comes instead of closing on unread bytes, up to its bound.
TEST(HttpServerTest, ABodyThatCannotBeStoredIsAnsweredAndTheConnectionClosesLingering) {
  const struct {
    const char *name;
    qint64 lingeringBytes;
  } rows[] = {
      {"drained until the client leaves", HttpServer::kDefaultLingeringCloseBytes},
      {"closed past the bound", 1000},
  };
  for (const Transport transport : {Transport::Plain, Transport::Tls}) {
    for (const auto &row : rows) {
      SCOPED_TRACE(std::string(row.name) + (transport == Transport::Tls ? " over TLS" : ""));
      ServerFixture fixture(transport);
      fixture.server.setMultipartTemporaryDirectory(QStringLiteral("/nonexistent/uploads"));
      fixture.server.setLingeringClose(600000, row.lingeringBytes);
      RawHttpClient client(fixture.port(), transport);
      ASSERT_TRUE(client.isConnected());
      client.send(multipartUpload(4 * 1024 * 1024));
      const QList<ParsedResponse> responses = client.waitForResponses(1);
      EXPECT_TRUE(fixture.contexts.isEmpty());
      if (row.lingeringBytes < 1000000) {
        // The client may or may not have read the answer before the connection went.
        EXPECT_TRUE(http_test::waitUntil([&] {
          return std::all_of(fixture.listener.sockets().cbegin(), fixture.listener.sockets().cend(),
                             [](const QPointer<QSslSocket> &socket) { return socket.isNull(); });
        }));
        continue;
      }
      ASSERT_EQ(responses.size(), 1) << client.unparsed().constData();
      EXPECT_EQ(responses.at(0).statusLine, QByteArray("HTTP/1.1 500 Internal Server Error"));
      EXPECT_EQ(responses.at(0).header("Connection"), QByteArray("close"));
      EXPECT_EQ(responses.at(0).body, QByteArray("Storage write failed"));
      EXPECT_TRUE(client.waitForDisconnect());
      EXPECT_TRUE(client.unparsed().isEmpty());
    }
  }
}
