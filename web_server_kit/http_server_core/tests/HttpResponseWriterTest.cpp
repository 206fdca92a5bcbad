/*
 * Sends real requests over loopback connections and checks the bytes that come back.
 * FileServerFixture answers by path from one temporary file, and its get() sends a request on a
 * kept-alive connection and returns the newest answer. With it the tests cover ranges, the ETag,
 * replaced headers and when a connection closes. The last test leaves the fixture out: it sends a
 * large body to a client that has stopped reading, and measures how much the server side queues
 * over plain and TLS connections.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "HttpTestSupport.h"

namespace {

using http_test::ParsedResponse;
using http_test::RawHttpClient;
using http_test::Transport;

QByteArray fileContent() {
  QByteArray content(1000, Qt::Uninitialized);
  for (int i = 0; i < content.size(); ++i) {
    // The letters repeat every 26 bytes, so a range that starts a few bytes off gives a different
    // body. Byte 100 is 'w', as 100 % 26 is 22.
    content[i] = char('a' + i % 26);
  }
  return content;
}

// Serves a 1000-byte file; the request path picks the content type and the status.
struct FileServerFixture {
  FileServerFixture() {
    QFile file(dir.filePath(QStringLiteral("data.bin")));
    file.open(QIODevice::WriteOnly);
    file.write(fileContent());
    // Closing flushes the bytes to disk before a request opens the file again.
    file.close();
    QObject::connect(&server, &HttpServer::httpRequest, [this](HttpRequestContext *context) {
      HttpResponse *response = context->response();
      const QString path = context->request()->path();
      if (path == QLatin1StringView("/empty")) {
        response->sendStatus(204);
        return;
      }
      if (path == QLatin1StringView("/close")) {
        // Replaces the keep-alive that a new response starts with; adding would leave both.
        setHttpHeader(response->headers(), QStringLiteral("Connection"), QStringLiteral("close"));
        response->send("bye");
        return;
      }
      response->setContentType(path == QLatin1StringView("/text") ? QStringLiteral("text/plain")
                                                                  : QStringLiteral("application/octet-stream"));
      if (path == QLatin1StringView("/missing")) {
        response->setStatusCode(404);
      }
      // Both headers are wrong for this body on purpose. The writer has to drop them and send its
      // own length, which the range test checks on the whole file.
      addHttpHeader(response->headers(), QStringLiteral("Transfer-Encoding"), QStringLiteral("chunked"));
      addHttpHeader(response->headers(), QStringLiteral("Content-Length"), QStringLiteral("99"));
      auto *file = new QFile(dir.filePath(QStringLiteral("data.bin")));
      file->open(QIODevice::ReadOnly);
      // Comes last because no send call follows: setting the body is what lets the response go
      // out, so status and headers must be in place.
      response->setMessageBody(file);
    });
  }

  ParsedResponse get(RawHttpClient &client, const QByteArray &path, const QByteArray &extra) {
    client.send("GET " + path + " HTTP/1.1\r\nConnection: keep-alive\r\n" + extra + "\r\n");
    // The client is asked for the total number of answers so far, not for one more. The counter
    // belongs to the fixture, so only one client per fixture can use get().
    const QList<ParsedResponse> responses = client.waitForResponses(++answered);
    // After a timeout this gives an empty response, so the caller's comparisons fail instead of
    // reading a missing entry.
    return responses.size() == answered ? responses.last() : ParsedResponse();
  }

  QTemporaryDir dir;
  HttpServer server;
  // Declared after the server, whose address it takes.
  http_test::LoopbackHttpListener listener{&server, Transport::Plain};
  int answered = 0;
};

TEST(HttpResponseWriterTest, RangesOfAThousandByteFile) {
  FileServerFixture fixture;
  RawHttpClient client(fixture.listener.serverPort(), Transport::Plain);
  const ParsedResponse whole = fixture.get(client, "/file", "");
  ASSERT_EQ(whole.statusLine, QByteArray("HTTP/1.1 200 OK"));
  EXPECT_EQ(whole.header("Content-Length"), QByteArray("1000"));
  EXPECT_EQ(whole.header("Accept-Ranges"), QByteArray("bytes"));
  EXPECT_EQ(whole.headerCount("Transfer-Encoding"), 0);
  EXPECT_EQ(whole.headerCount("Content-Length"), 1);
  EXPECT_EQ(whole.body, fileContent());
  // Sent back below in If-Range, so the test needs no knowledge of how the tag is made.
  const QByteArray etag = whole.header("ETag");
  ASSERT_EQ(etag.size(), 40);

  // Only the start of a range is used: 100-199 still gives bytes 100 to 999, which is 900 bytes. A
  // start at 1000 is past the last byte, 999, and gives 416 without a body. A suffix range, an
  // If-Range that is not the current tag, or a status other than 200 makes the server ignore the
  // range and send the whole file.
  const struct {
    const char *name;
    QByteArray path;
    QByteArray headers;
    QByteArray statusLine;
    QByteArray contentRange;
    qint64 start;  // of the body sent, -1 for none
    bool acceptRanges;
  } rows[] = {
      {"open range", "/file", "Range: bytes=100-\r\n", "HTTP/1.1 206 Partial Content", "bytes 100-999/1000", 100, false},
      {"end ignored", "/file", "Range: bytes=100-199\r\n", "HTTP/1.1 206 Partial Content", "bytes 100-999/1000",
       100, false},
      {"last byte", "/file", "Range: bytes=999-\r\n", "HTTP/1.1 206 Partial Content", "bytes 999-999/1000", 999, false},
      {"past the end", "/file", "Range: bytes=1000-\r\n", "HTTP/1.1 416 Requested range not satisfiable", "", -1, false},
      {"suffix range", "/file", "Range: bytes=-500\r\n", "HTTP/1.1 200 OK", "", 0, true},
      {"If-Range with the ETag", "/file", "Range: bytes=10-\r\nIf-Range: " + etag + "\r\n",
       "HTTP/1.1 206 Partial Content", "bytes 10-999/1000", 10, false},
      {"If-Range with another tag", "/file", "Range: bytes=10-\r\nIf-Range: " + QByteArray(40, '0') + "\r\n",
       "HTTP/1.1 200 OK", "", 0, true},
      {"If-Range with a date", "/file", "Range: bytes=10-\r\nIf-Range: Wed, 21 Oct 2015 07:28:00 GMT\r\n",
       "HTTP/1.1 200 OK", "", 0, true},
      {"not a 200 answer", "/missing", "Range: bytes=10-\r\n", "HTTP/1.1 404 Not Found", "", 0, true},
      {"any type has ranges", "/text", "Range: bytes=990-\r\n", "HTTP/1.1 206 Partial Content",
       "bytes 990-999/1000", 990, false},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const ParsedResponse response = fixture.get(client, row.path, row.headers);
    EXPECT_EQ(response.statusLine, row.statusLine);
    EXPECT_EQ(response.header("Content-Range"), row.contentRange);
    // A start of -1 stands for an empty body; mid(-1) would give the whole file instead.
    const QByteArray body = row.start < 0 ? QByteArray() : fileContent().mid(row.start);
    EXPECT_EQ(response.header("Content-Length"), QByteArray::number(body.size()));
    EXPECT_EQ(response.body, body);
    // Only whole octet-stream bodies announce ranges, though any body is served in ranges.
    EXPECT_EQ(response.headerCount("Accept-Ranges"), row.acceptRanges ? 1 : 0);
  }
  // All eleven requests went over this one connection, the refused range included.
  EXPECT_FALSE(client.isDisconnected());
}

TEST(HttpResponseWriterTest, EmptyBodiesAndKeepAlive) {
  FileServerFixture fixture;
  {
    RawHttpClient client(fixture.listener.serverPort(), Transport::Plain);
    const ParsedResponse empty = fixture.get(client, "/empty", "");
    EXPECT_EQ(empty.statusLine, QByteArray("HTTP/1.1 204 No Content"));
    // The length is sent even for an empty body.
    EXPECT_EQ(empty.header("Content-Length"), QByteArray("0"));
    EXPECT_EQ(empty.header("Connection"), QByteArray("keep-alive"));
    const ParsedResponse closing = fixture.get(client, "/close", "");
    EXPECT_EQ(closing.body, QByteArray("bye"));
    EXPECT_TRUE(client.waitForDisconnect());
  }
  // A request without a Connection header is treated like one that asks for close, although it is
  // HTTP/1.1.
  for (const QByteArray &connection : {QByteArray(), QByteArray("Connection: close\r\n")}) {
    RawHttpClient client(fixture.listener.serverPort(), Transport::Plain);
    client.send("GET /empty HTTP/1.1\r\n" + connection + "\r\n");
    const QList<ParsedResponse> responses = client.waitForResponses(1);
    ASSERT_EQ(responses.size(), 1);
    // The close that follows is announced.
    EXPECT_EQ(responses.at(0).header("Connection"), QByteArray("close"));
    // The default keep-alive of the response must be replaced, not sent beside close.
    EXPECT_EQ(responses.at(0).headerCount("Connection"), 1);
    EXPECT_TRUE(client.waitForDisconnect());
  }
}

TEST(HttpResponseWriterTest, ASlowReaderNeverGetsMoreThanTwoChunksQueued) {
  // 16 MiB, or 16777216 bytes.
  QByteArray body(16 << 20, Qt::Uninitialized);
  for (int i = 0; i < body.size(); ++i) {
    // 251 does not divide the chunk size: 16384 % 251 is 69, so a lost, doubled or swapped chunk
    // shifts the pattern and shows up in the final comparison.
    body[i] = char(i % 251);
  }
  for (const Transport transport : {Transport::Plain, Transport::Tls}) {
    SCOPED_TRACE(transport == Transport::Tls ? "TLS" : "plain");
    HttpServer server;
    http_test::LoopbackHttpListener listener(&server, transport);
    QObject::connect(&server, &HttpServer::httpRequest,
                     [&body](HttpRequestContext *context) { context->response()->send(body); });

    QSslSocket client;
    client.setReadBufferSize(4096);  // the client stops reading; the kernel buffers fill
    // Without a peer check the handshake does not depend on the certificate the listener presents.
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (transport == Transport::Tls) {
      client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
      ASSERT_TRUE(http_test::waitUntil([&] { return client.isEncrypted(); }));
    } else {
      client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
      ASSERT_TRUE(http_test::waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    }
    client.write("GET /big HTTP/1.1\r\nConnection: keep-alive\r\n\r\n");
    ASSERT_TRUE(http_test::waitUntil([&] { return listener.sockets().size() == 1; }));
    // Turns null if the server deletes the socket, and queued() then reports 0 instead of using a
    // dead pointer.
    QPointer<QSslSocket> serverSide = listener.sockets().first();

    const auto queued = [&serverSide] {
      // Under TLS, data waits both before and after encryption, so the two counts are added.
      return serverSide.isNull() ? 0 : serverSide->bytesToWrite() + serverSide->encryptedBytesToWrite();
    };
    qint64 mostQueued = 0;
    // The client takes nothing more in these rounds, so a server that did not wait for its socket
    // to drain would queue the whole body. The queue is sampled after each round.
    for (int round = 0; round < 300; ++round) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      mostQueued = qMax(mostQueued, queued());
    }
    EXPECT_GT(mostQueued, 0);  // the body did not fit the kernel buffers
    // Header block and one body chunk, plus TLS framing, over what was waiting.
    EXPECT_LE(mostQueued, 8191 + 16384 + 2048 + 1024);

    QByteArray received;
    QObject::connect(&client, &QSslSocket::readyRead, [&] { received += client.readAll(); });
    // Takes what was already buffered, for which no new signal would come, and frees the read
    // buffer so that the transfer goes on.
    received += client.readAll();
    ASSERT_TRUE(http_test::waitUntil([&] { return received.size() >= body.size(); }));
    // The count includes the header block, so the wait can end slightly before the last body
    // bytes; they are picked up here.
    http_test::drainEvents();
    EXPECT_TRUE(received.endsWith(body.right(1 << 20)));
    // Compared with == inside EXPECT_TRUE, so a failure does not print two bodies of 16 MiB. The 4
    // skips the empty line that ends the headers.
    EXPECT_TRUE(received.mid(received.indexOf("\r\n\r\n") + 4) == body);
  }
}

}  // namespace
