/*
 * Feeds multipart uploads to the HTTP stream reader and checks the parts, errors and temporary
 * files that result. The upload tests put kHead before a body from multipartBody() and push it
 * through an UploadFixture, which collects requests and counts errors; readPart() then fetches a
 * part's content. The table of malformed bodies goes straight to the form reader, where the result
 * code can be compared. A request may be announced before its body is complete, so completeness is
 * a check of its own.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPointer>
#include <memory>

#include "HttpMultipartPartDevice.h"
#include "HttpRequestBody.h"
#include "HttpTestSupport.h"
#include "impl/HttpContentMultipartFormBodyReader.h"
#include "impl/HttpRequestMultipartRawBody.h"
#include "impl/HttpRequestStreamReader.h"

namespace {

using http_server_core_impl::HttpContentMultipartFormBodyReader;
using http_server_core_impl::HttpRequestMultipartRawBody;
using http_server_core_impl::HttpRequestStreamReader;
using http_server_core_impl::MultipartDelimiters;

// The declared length of 3 is shorter than the bodies appended here, so the tests pass only if the
// close delimiter, not Content-Length, ends a body.
const QByteArray kHead =
    "POST /up HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=XyZ\r\nContent-Length: 3\r\n\r\n";

QByteArray partBytes(const QByteArray &name, const QByteArray &content) {
  return "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + name +
         ".txt\"\r\nContent-Type: text/plain\r\n\r\n" + content;
}

// A multipart body of the given contents with boundary XyZ.
QByteArray multipartBody(const QList<QByteArray> &contents) {
  QByteArray body = "--XyZ\r\n";
  for (int i = 0; i < contents.size(); ++i) {
    body += partBytes("f" + QByteArray::number(i), contents.at(i));
    // Contents "a" and "b" become parts f0 and f1, with a plain delimiter between them and the
    // close delimiter last. The line break before a delimiter belongs to it, not to the content.
    body += i + 1 < contents.size() ? "\r\n--XyZ\r\n" : "\r\n--XyZ--\r\n";
  }
  return body;
}

QByteArray readPart(HttpRequestBody *body, int index) {
  std::unique_ptr<HttpMultipartPartDevice> device(body->part(index));
  // The marker text keeps a missing part distinct from one with empty content.
  if (!device || !device->open(QIODevice::ReadOnly)) {
    return "<no part>";
  }
  return device->readAll();
}

// Contents that contain every near miss of a delimiter.
QByteArray trickyContent() {
  // The full delimiter, CR LF --XyZ, does not occur: one candidate stops at --Xy, another has a CR
  // but no LF before --XyZ. Bytes matched so far must then come back as content.
  return "a\r\nb\r\n\r\n--\r\n--Xy\r\n--X\r--XyZ\r\n-\r\r\n\rend";
}

// Members are destroyed in reverse order, so owner deletes the requests while reader and buffer
// still exist. The QPointers turn null if a test deletes a request earlier.
struct UploadFixture {
  http_test::FeedBuffer buffer;
  HttpRequestStreamReader reader{&buffer, nullptr};
  QObject owner;
  QList<QPointer<HttpRequest>> requests;
  int errors = 0;

  UploadFixture() {
    QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady, [this](HttpRequest *request) {
      request->setParent(&owner);
      requests.append(request);
    });
    QObject::connect(&reader, &HttpRequestStreamReader::error, [this] { ++errors; });
  }

  void feed(const QByteArray &bytes) {
    buffer.feed(bytes);
    http_test::drainEvents();
  }

  HttpRequestBody *body(int index = 0) const { return requests.at(index)->body(); }
};

TEST(MultipartReaderTest, PartsHoldExactlyTheirContent) {
  UploadFixture fixture;
  fixture.feed(kHead + multipartBody({"hello", trickyContent(), ""}));
  EXPECT_EQ(fixture.errors, 0);
  ASSERT_EQ(fixture.requests.size(), 1);
  HttpRequestBody *body = fixture.body();
  ASSERT_TRUE(body->isComplete());
  EXPECT_EQ(body->data(), QByteArray());
  EXPECT_EQ(readPart(body, 0), QByteArray("hello"));
  EXPECT_EQ(readPart(body, 1), trickyContent());
  EXPECT_EQ(readPart(body, 2), QByteArray());
  EXPECT_EQ(body->part(3), nullptr);
  EXPECT_EQ(body->part(-1), nullptr);

  std::unique_ptr<HttpMultipartPartDevice> device(body->part(1));
  const QList<HttpNameValuePair> parameters{{QStringLiteral("name"), QStringLiteral("f1")},
                                            {QStringLiteral("filename"), QStringLiteral("f1.txt")}};
  EXPECT_EQ(device->contentDispositionParameters(), parameters);
  EXPECT_EQ(device->headers().size(), 2);
  EXPECT_EQ(device->headers().at(1), HttpNameValuePair(QStringLiteral("Content-Type"), QStringLiteral("text/plain")));
}

TEST(MultipartReaderTest, ContentDispositionParameters) {
  // The second row expects a semicolon to split even inside quotes, leaving the filename as semi,
  // and a piece with two equals signs (name=x=y) to yield no parameter. The leading form-data is
  // not a parameter either.
  const struct {
    const char *value;
    QList<HttpNameValuePair> parameters;
  } rows[] = {
      {"form-data; name=\"a\"; filename=\"b c.txt\"", {{"name", "a"}, {"filename", "b c.txt"}}},
      {"form-data; name=x=y; filename=\"semi;colon\"", {{"filename", "semi"}}},
      {"form-data", {}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(http_server_core_impl::parseContentDispositionParameters(QString::fromUtf8(row.value)),
              row.parameters);
  }
}

TEST(MultipartReaderTest, ADelimiterSplitAcrossReadsLosesAndDoublesNothing) {
  // The first content ends in CR, so the stream holds CR CR LF --XyZ: the first CR is content and
  // the second starts the delimiter.
  const QByteArray body = multipartBody({"one\r", trickyContent()});
  const QByteArray request = kHead + body;
  // Starts one byte into the body, so the first piece holds the whole head and neither piece is
  // empty.
  for (qsizetype split = kHead.size() + 1; split < request.size(); ++split) {
    SCOPED_TRACE(split);
    UploadFixture fixture;
    fixture.feed(request.left(split));
    fixture.feed(request.mid(split));
    EXPECT_EQ(fixture.errors, 0);
    ASSERT_EQ(fixture.requests.size(), 1);
    ASSERT_TRUE(fixture.body()->isComplete());
    EXPECT_EQ(readPart(fixture.body(), 0), QByteArray("one\r"));
    EXPECT_EQ(readPart(fixture.body(), 1), trickyContent());
  }

  UploadFixture byteByByte;
  for (char byte : request) {
    byteByByte.feed(QByteArray(1, byte));
  }
  ASSERT_EQ(byteByByte.requests.size(), 1);
  EXPECT_EQ(readPart(byteByByte.body(), 1), trickyContent());
}

TEST(MultipartReaderTest, DelimitersAcrossTheLookAheadWindow) {
  // Content sizes that put the delimiter across the end of the 512 KiB look-ahead and of the
  // file writer's buffer.
  const qint64 window = http_server_core_impl::PeekWindow::kCapacity;
  for (qint64 size : {window - 20, window - 8, window - 1, window, window + 3, 3 * window + 5}) {
    SCOPED_TRACE(size);
    QByteArray content(size, 'c');
    // Stray CRs look like delimiter starts. The step is 4096 + 3, so their place within a
    // 4096-byte block drifts: 7, then 10, then 13.
    for (qint64 i = 7; i < size; i += 4099) {
      content[i] = '\r';
    }
    UploadFixture fixture;
    // The GET right behind the body shows that reading stops exactly after the close delimiter:
    // one byte too many or too few would spoil the second request.
    fixture.feed(kHead + multipartBody({content, "tail"}) + "GET /next HTTP/1.1\r\n\r\n");
    EXPECT_EQ(fixture.errors, 0);
    ASSERT_EQ(fixture.requests.size(), 2);
    EXPECT_TRUE(readPart(fixture.body(), 0) == content);
    EXPECT_EQ(readPart(fixture.body(), 1), QByteArray("tail"));
    EXPECT_EQ(fixture.requests.at(1)->target(), QStringLiteral("/next"));
  }
}

TEST(MultipartReaderTest, MalformedBodiesAreRefused) {
  // Code 1 is expected for wrong syntax and code 2 for an overlong line. The row of 32769 dashes
  // has no line end, so it must be refused while the line is still arriving; "X: " plus 32766
  // letters is 32769 bytes too.
  const struct {
    const char *name;
    QByteArray body;
    quint8 code;
  } rows[] = {
      {"padded delimiter", "--XyZ\r\n" + partBytes("a", "x") + "\r\n--XyZ  \r\n", 1},
      {"delimiter then other text", "--XyZ\r\n" + partBytes("a", "x") + "\r\n--XyZa\r\n", 1},
      {"close delimiter broken", "--XyZ\r\n" + partBytes("a", "x") + "\r\n--XyZ-\r\n", 1},
      {"preamble", "preamble\r\n--XyZ\r\n", 1},
      {"bare line feed", "--XyZ\n", 1},
      {"other boundary", "--Other\r\n", 1},
      {"first line too long", "--" + QByteArray(32770, 'b') + "\r\n", 2},
      {"first line still arriving too long", QByteArray(32769, '-'), 2},
      {"part header without colon", "--XyZ\r\nnocolon\r\n\r\n", 1},
      {"part header too long", "--XyZ\r\nX: " + QByteArray(32766, 'h') + "\r\n", 2},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    QBuffer buffer;
    buffer.setData(row.body);
    buffer.open(QIODevice::ReadOnly);
    QObject owner;
    // The owner frees the body at the end of the round, after the reader declared below it is
    // gone.
    auto *body = new HttpRequestMultipartRawBody(MultipartDelimiters("XyZ"), &owner);
    HttpContentMultipartFormBodyReader reader(body);
    EXPECT_EQ(reader.read(&buffer), row.code);
    EXPECT_FALSE(body->isComplete());
  }

  for (const QByteArray &head :
       {kHead, QByteArray("PUT /up HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=\"XyZ\"\r\n\r\n")}) {
    UploadFixture fixture;
    fixture.feed(head + "--XyZ\r\n" + partBytes("a", "x") + "\r\n--XyZ\t\r\n");
    EXPECT_EQ(fixture.errors, 1);
  }
}

TEST(MultipartReaderTest, TemporaryFilesGoWithTheRequestAndItsDevices) {
  UploadFixture fixture;
  // Chopping 5 bytes removes "Z--" and the final CR LF, so the body stops inside the close
  // delimiter: the request is there, but part(0) stays null until the rest arrives.
  fixture.feed(kHead + multipartBody({"abc"}).chopped(5));
  ASSERT_EQ(fixture.requests.size(), 1);
  EXPECT_FALSE(fixture.body()->isComplete());
  EXPECT_EQ(fixture.body()->part(0), nullptr);
  fixture.feed("Z--\r\n");
  ASSERT_TRUE(fixture.body()->isComplete());

  auto *device = fixture.body()->part(0);
  const QString path = device->fileName();
  EXPECT_TRUE(QFile::exists(path));
  // The device must outlive the request and keep the file on disk; deleting the device, the last
  // user, removes it.
  delete fixture.requests.at(0).data();
  EXPECT_TRUE(QFile::exists(path));
  ASSERT_TRUE(device->open(QIODevice::ReadOnly));
  EXPECT_EQ(device->readAll(), QByteArray("abc"));
  delete device;
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
