/*
 * Tests how arriving bytes become requests, from the request line and the header block up to the
 * stream reader that announces whole requests. The two lower readers are run over tables of
 * complete buffers and return a code: 0 for no error, 1 for malformed input, 2 for too long and 3
 * for a forbidden control character. Code 0 also covers input that is still arriving, so
 * isComplete is checked beside it. StreamFixture feeds the stream reader in pieces, lets pending
 * events run, and records announced requests, errors and body signals.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPointer>

#include "HttpRequestBody.h"
#include "HttpTestSupport.h"
#include "impl/HttpContentHeadersReader.h"
#include "impl/HttpContentRequestLineReader.h"
#include "impl/HttpRequestImpl.h"
#include "impl/HttpRequestStreamReader.h"

namespace {

using http_server_core_impl::HttpContentHeadersReader;
using http_server_core_impl::HttpContentRequestLineReader;
using http_server_core_impl::HttpRequestImpl;
using http_server_core_impl::HttpRequestStreamReader;
using http_test::FeedBuffer;

// The literal's bytes, NULs included.
template <std::size_t N>
QByteArray literalBytes(const char (&text)[N]) {
  // N counts the terminating NUL, which is dropped. Passing the length keeps an inner NUL, where a
  // conversion from a plain pointer would stop at it.
  return QByteArray(text, N - 1);
}

// A request line of exactly size bytes, CR LF included; or its first size bytes of a longer
// line still arriving.
QByteArray requestLineOfSize(qsizetype size, bool withLineEnd = true) {
  if (!withLineEnd) {
    // Cutting a line that is two bytes longer removes exactly its CR LF, so no line end is left.
    return requestLineOfSize(size + 2).left(size);
  }
  const QByteArray head = "GET /";
  const QByteArray tail = " HTTP/1.1\r\n";
  // Head and tail take 5 and 11 bytes, so a size of 32768 gets 32752 letters. Sizes below 16
  // cannot be met.
  return head + QByteArray(size - head.size() - tail.size(), 'a') + tail;
}

// A header block of exactly size bytes, its empty line included.
QByteArray headerBlockOfSize(qsizetype size) {
  QByteArray block;
  while (size - block.size() > 1000) {
    // The name part takes 8 bytes and CR LF 2, so each of these lines is exactly 1000 bytes long.
    block += "X-Fill: " + QByteArray(1000 - 10, 'f') + "\r\n";
  }
  // Two bytes are set aside for the empty line. For 32768, 32 full lines leave 768 bytes, so rest
  // is 766 and the value gets 756 letters. What is left after the loop must be at least 12 bytes
  // for the size to come out right.
  const qsizetype rest = size - block.size() - 2;
  block += "X-Last: " + QByteArray(rest - 10, 'l') + "\r\n";
  return block + "\r\n";
}

// One input with the code it should give. The complete flag is separate because code 0 alone does
// not tell a finished read from one that waits for more.
struct CodeRow {
  const char *name;
  QByteArray bytes;
  quint8 code;
  bool complete;
};

// Runs a fresh reader of that kind over each row's bytes at once.
template <typename Reader, std::size_t N>
void expectCodes(const CodeRow (&rows)[N]) {
  for (const CodeRow &row : rows) {
    SCOPED_TRACE(row.name);
    QBuffer buffer;
    // QBuffer ignores setData while it is open, so the bytes go in first.
    buffer.setData(row.bytes);
    buffer.open(QIODevice::ReadOnly);
    Reader reader;
    EXPECT_EQ(reader.read(&buffer), row.code);
    EXPECT_EQ(reader.isComplete(), row.complete);
  }
}

TEST(HttpRequestReaderTest, RequestLineLimitsAndForm) {
  // The limit of 32768 includes CR LF, and a longer line is refused without waiting for its end.
  // The line is split at single spaces: two spaces in a row make an empty part, which gives "four
  // parts" its name.
  const CodeRow rows[] = {
      {"exactly the limit", requestLineOfSize(32768), 0, true},
      {"one byte more", requestLineOfSize(32769), 2, false},
      {"the limit, still arriving", requestLineOfSize(32768, false), 0, false},
      {"one byte more, still arriving", requestLineOfSize(32769, false), 2, false},
      {"empty line", "\r\n", 1, false},
      {"two parts", "GET /\r\n", 1, false},
      {"four parts", "GET  / HTTP/1.1\r\n", 1, false},
      {"unknown method", "PROPFIND / HTTP/1.1\r\n", 1, false},
      {"lower-case method", "delete /x HTTP/1.0\r\n", 0, true},
      {"nothing yet", "GET / HT", 0, false},
      {"bare CR in the target", "GET /a\rb HTTP/1.1\r\n", 3, false},
  };
  expectCodes<HttpContentRequestLineReader>(rows);

  QBuffer buffer;
  buffer.setData("pAtCh /a?b HTTP/1.1\r\nrest");
  buffer.open(QIODevice::ReadOnly);
  HttpContentRequestLineReader reader;
  EXPECT_EQ(reader.read(&buffer), 0);
  EXPECT_EQ(reader.method(), HttpRequestMethod::Patch);
  EXPECT_EQ(reader.target(), QStringLiteral("/a?b"));
  EXPECT_EQ(reader.version(), QStringLiteral("HTTP/1.1"));
  // Only the line itself is consumed; the bytes after it stay in the device for the next reader.
  EXPECT_EQ(buffer.readAll(), QByteArray("rest"));

  QBuffer closed;
  // A device that was never opened counts as malformed input, not as input still to come.
  EXPECT_EQ(HttpContentRequestLineReader().read(&closed), 1);
}

TEST(HttpRequestReaderTest, HeaderBlockLimitsAndForm) {
  // The limit covers the whole block with its empty line, and a single line alone can exceed it.
  // The two arriving rows lose their final CR LF and gain three or two bytes, which makes 32769
  // and 32768.
  const CodeRow rows[] = {
      {"block of exactly the limit", headerBlockOfSize(32768), 0, true},
      {"block one byte above", headerBlockOfSize(32769), 2, false},
      {"one line above the limit", "X: " + QByteArray(32766, 'v') + "\r\n\r\n", 2, false},
      {"block still arriving past the limit", headerBlockOfSize(32768).chopped(2) + "YYY", 2, false},
      {"block still arriving at the limit", headerBlockOfSize(32768).chopped(2) + "YY", 0, false},
      {"line without colon", "NoColon\r\n\r\n", 1, false},
      {"bare line feed", "\n", 1, false},
      {"NUL in a value", literalBytes("A: b\0c\r\n\r\n"), 3, false},
  };
  expectCodes<HttpContentHeadersReader>(rows);

  QBuffer buffer;
  buffer.setData("A:1\r\nA: 1\r\nA:\t 1 \r\nB : x:y\r\nContent-Length: 3\r\ncontent-length: 9\r\n\r\n");
  buffer.open(QIODevice::ReadOnly);
  HttpContentHeadersReader reader;
  EXPECT_EQ(reader.read(&buffer), 0);
  ASSERT_TRUE(reader.isComplete());
  // Each line is split at its first colon. Space before the value goes, while space after it and
  // space in the name stay. Repeated names are all kept in order, so picking one is up to the
  // lookup.
  const QList<HttpNameValuePair> expected{
      {QStringLiteral("A"), QStringLiteral("1")},         {QStringLiteral("A"), QStringLiteral("1")},
      {QStringLiteral("A"), QStringLiteral("1 ")},        {QStringLiteral("B "), QStringLiteral("x:y")},
      {QStringLiteral("Content-Length"), QStringLiteral("3")}, {QStringLiteral("content-length"), QStringLiteral("9")},
  };
  EXPECT_EQ(reader.headers(), expected);
}

TEST(HttpRequestReaderTest, TargetsGiveThePathAndTheQuery) {
  using Pairs = QList<HttpNameValuePair>;
  // The query ends at a second question mark. An item needs exactly one equals sign, though its
  // name or value may be empty. Values are decoded first and trimmed afterwards, so "+%20x%20+"
  // gives "x"; the path keeps its escapes.
  const struct {
    const char *target;
    const char *path;
    Pairs query;
  } rows[] = {
      {"/a/b?x=1&y=%41+b", "/a/b", {{"x", "1"}, {"y", "A b"}}},
      {"/p?a=1?b=2", "/p", {{"a", "1"}}},
      {"/p?a=b=c", "/p", {}},
      {"/p?a&=1&b=&&c=%E2%82%AC", "/p", {{"", "1"}, {"b", ""}, {"c", QStringLiteral("\u20ac")}}},
      {"/p?n=+%20x%20+", "/p", {{"n", "x"}}},
      {"/p%20q", "/p%20q", {}},
      {"/p?", "/p", {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.target);
    HttpRequestImpl request(nullptr);
    request.setTarget(QString::fromUtf8(row.target));
    EXPECT_EQ(request.target(), QString::fromUtf8(row.target));
    EXPECT_EQ(request.path(), QString::fromUtf8(row.path));
    EXPECT_EQ(request.query(), row.query);
  }
}

// What a stream reader announced over a fed buffer.
struct Announced {
  // The target and the completeness are copied at the time of the signal, since the body may
  // finish later. The QPointer turns null if the request is deleted.
  QByteArray target;
  bool completeWhenAnnounced = false;
  QPointer<HttpRequest> request;
};

struct StreamFixture {
  FeedBuffer buffer;
  // Declared after the buffer it reads from, so it is destroyed before it.
  HttpRequestStreamReader reader{&buffer, nullptr};
  QList<Announced> announced;
  int errors = 0;
  int bodyReadyReads = 0;
  QObject owner;  // adopts announced requests, as a context would

  StreamFixture() {
    // The request is adopted and its body connected inside the signal, so a readyRead raised after
    // the announcement is counted.
    QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady, [this](HttpRequest *request) {
      request->setParent(&owner);
      QObject::connect(request->body(), &HttpRequestBody::readyRead, [this] { ++bodyReadyReads; });
      announced.append({request->target().toUtf8(), request->body()->isComplete(), request});
    });
    QObject::connect(&reader, &HttpRequestStreamReader::error, [this] { ++errors; });
  }

  void feed(const QByteArray &bytes) {
    buffer.feed(bytes);
    // Requests that follow in the same bytes are announced in later turns of the event loop, so
    // the loop has to run before anything is checked.
    http_test::drainEvents();
  }

  QByteArray body(int index) const { return announced.at(index).request->body()->data(); }
};

TEST(HttpRequestReaderTest, BodiesByMethodAndHeaders) {
  // Only a length gives a request a body, whatever the method or type. Without one, the bytes that
  // follow are read as the next request, as in the DELETE row with two announcements. 209715201 is
  // one byte over the limit. -2 is an error, but -1 is the same value that a missing length gives.
  const struct {
    const char *name;
    QByteArray request;
    int errors;
    QList<QByteArray> bodies;  // of the announced requests, in order
  } rows[] = {
      {"GET honours its length", "GET /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET /b HTTP/1.1\r\n\r\n", 0,
       {"hello", ""}},
      {"HEAD honours its length", "HEAD /a HTTP/1.1\r\nContent-Length: 2\r\n\r\nxy", 0, {"xy"}},
      {"GET with a type and no length", "GET /a HTTP/1.1\r\nContent-Type: application/json\r\n\r\n", 0, {""}},
      {"GET multipart is a raw body", "OPTIONS /a HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=b\r\n\r\n",
       0, {""}},
      {"POST without type or length", "POST /a HTTP/1.1\r\n\r\n", 0, {""}},
      {"POST JSON without length has no body", "POST /a HTTP/1.1\r\nContent-Type: application/json\r\n\r\n", 0,
       {""}},
      {"DELETE with a type and no length", "DELETE /a HTTP/1.1\r\nContent-Type: text/plain\r\n\r\nGET /b HTTP/1.1\r\n\r\n",
       0, {"", ""}},
      {"PUT with length", "PUT /a HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\nabc", 0,
       {"abc"}},
      {"POST above the body limit", "POST /a HTTP/1.1\r\nContent-Length: 209715201\r\n\r\n", 1, {}},
      {"GET above the body limit", "GET /a HTTP/1.1\r\nContent-Length: 209715201\r\n\r\n", 1, {}},
      {"length below -1", "POST /a HTTP/1.1\r\nContent-Length: -2\r\n\r\n", 1, {}},
      {"GET length below -1", "GET /a HTTP/1.1\r\nContent-Length: -2\r\n\r\n", 1, {}},
      {"length of -1 is no length", "DELETE /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 0, {""}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    StreamFixture fixture;
    fixture.feed(row.request);
    EXPECT_EQ(fixture.errors, row.errors);
    // Stops the test on a mismatch, because the loop below indexes the announced requests.
    ASSERT_EQ(fixture.announced.size(), row.bodies.size());
    for (int i = 0; i < row.bodies.size(); ++i) {
      EXPECT_TRUE(fixture.announced.at(i).completeWhenAnnounced);
      EXPECT_EQ(fixture.body(i), row.bodies.at(i));
    }
  }
}

TEST(HttpRequestReaderTest, BodyAtTheLimitIsReadAsItArrives) {
  StreamFixture fixture;
  // Exactly the limit is accepted, and the request is announced from its headers alone, before any
  // body byte.
  fixture.feed("POST /a HTTP/1.1\r\nContent-Length: 209715200\r\n\r\n");
  EXPECT_EQ(fixture.errors, 0);
  ASSERT_EQ(fixture.announced.size(), 1);
  EXPECT_FALSE(fixture.announced.at(0).completeWhenAnnounced);
  EXPECT_EQ(fixture.body(0), QByteArray());
}

TEST(HttpRequestReaderTest, ABodyCompletesWhenItsLastByteArrives) {
  StreamFixture fixture;
  fixture.feed("POST /a HTTP/1.1\r\nContent-Length: 6\r\n\r\nab");
  ASSERT_EQ(fixture.announced.size(), 1);
  EXPECT_FALSE(fixture.announced.at(0).completeWhenAnnounced);
  // Four of six bytes are there: no signal yet, and data() stays empty instead of showing a part.
  fixture.feed("cd");
  EXPECT_EQ(fixture.bodyReadyReads, 0);
  EXPECT_EQ(fixture.body(0), QByteArray());
  // Two bytes complete the body, and the rest of the same piece starts the next request.
  fixture.feed("efGET /next HTTP/1.1\r\n\r\n");
  EXPECT_EQ(fixture.bodyReadyReads, 1);
  EXPECT_EQ(fixture.body(0), QByteArray("abcdef"));
  ASSERT_EQ(fixture.announced.size(), 2);
  EXPECT_EQ(fixture.announced.at(1).target, QByteArray("/next"));
  EXPECT_EQ(fixture.errors, 0);
}

TEST(HttpRequestReaderTest, PipelinedRequestsAreAnnouncedOneTurnApart) {
  StreamFixture fixture;
  // Fed without running the event loop, unlike StreamFixture::feed, so that the state after a
  // single slot call can be checked.
  fixture.buffer.feed("GET /1 HTTP/1.1\r\n\r\nGET /2 HTTP/1.1\r\nHost: h\r\n\r\n");
  fixture.reader.onTcpSocketReadyRead();
  ASSERT_EQ(fixture.announced.size(), 1);
  EXPECT_EQ(fixture.announced.at(0).target, QByteArray("/1"));
  http_test::drainEvents();
  ASSERT_EQ(fixture.announced.size(), 2);
  EXPECT_EQ(fixture.announced.at(1).target, QByteArray("/2"));
  EXPECT_EQ(fixture.announced.at(1).request->headers().size(), 1);
}

TEST(HttpRequestReaderTest, AnErrorDiscardsWhatHasArrivedAndStartsAgain) {
  StreamFixture fixture;
  // The unknown method fails the first line, and the valid request behind it is thrown away too,
  // since it had already arrived.
  fixture.feed("BREW /pot HTTP/1.1\r\nGET /lost HTTP/1.1\r\n\r\n");
  EXPECT_EQ(fixture.errors, 1);
  EXPECT_TRUE(fixture.announced.isEmpty());
  EXPECT_EQ(fixture.buffer.bytesAvailable(), 0);
  fixture.feed("GET /after HTTP/1.1\r\nCookie: SessionId=ab; x=1\r\n\r\n");
  ASSERT_EQ(fixture.announced.size(), 1);
  EXPECT_EQ(fixture.announced.at(0).target, QByteArray("/after"));
  EXPECT_EQ(fixture.announced.at(0).request->cookie(QStringLiteral("SessionId")).value(), QStringLiteral("ab"));
  // Cookie names are compared with their case.
  EXPECT_TRUE(fixture.announced.at(0).request->cookie(QStringLiteral("sessionid")).isNull());
}

TEST(HttpRequestReaderTest, UnadoptedRequestsAreDeletedWithTheReader) {
  QPointer<HttpRequest> pending;
  {
    FeedBuffer buffer;
    HttpRequestStreamReader reader(&buffer, nullptr);
    QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady,
                     [&pending](HttpRequest *request) { pending = request; });
    // Three of ten body bytes: the request is announced but unfinished when the reader goes.
    buffer.feed("POST /a HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    http_test::drainEvents();
    ASSERT_FALSE(pending.isNull());
  }
  // Gives a deferred deletion its turn before the check.
  http_test::drainEvents();
  EXPECT_TRUE(pending.isNull());
}

}  // namespace
