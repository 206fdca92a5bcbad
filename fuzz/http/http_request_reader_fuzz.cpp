// The HTTP request reader over a stream that arrives in chunks (ChunkedStream): the requests it
// completes before its first error, and whether it reports one, must not depend on how the
// stream was cut. (A request is announced once its header block is complete, so whether one
// whose body then fails was announced does depend on the cuts.)
#include <QBuffer>
#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include "ChunkedStream.h"
#include "FuzzSupport.h"
#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "impl/HttpRequestStreamReader.h"

namespace {

using http_server_core_impl::HttpRequestStreamReader;

struct Completed {
  int method;
  QString target;
  QList<HttpNameValuePair> headers;
  QByteArray body;

  bool operator==(const Completed &other) const = default;
};

struct Outcome {
  QList<Completed> beforeError;
  bool hadError = false;
};

// Runs the reader after each chunk, then as long as it makes progress on what is buffered (the
// pipelined requests it would read on later event-loop turns).
Outcome readStream(const QByteArray &stream, const QList<int> &chunkSizes) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  QObject owner;
  QList<QPointer<HttpRequest>> announced;
  Outcome outcome;
  {
    HttpRequestStreamReader reader(&buffer, nullptr);
    QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady, [&](HttpRequest *request) {
      FUZZ_REQUIRE(request->body() != nullptr);
      request->setParent(&owner);
      if (!outcome.hadError) {
        announced.append(request);
      }
    });
    QObject::connect(&reader, &HttpRequestStreamReader::error, [&] { outcome.hadError = true; });
    QObject::connect(&reader, &HttpRequestStreamReader::badRequest, [&] { outcome.hadError = true; });
    for (qsizetype at = 0, chunk = 0; at < stream.size(); ++chunk) {
      const qsizetype length = chunkSizes.at(chunk % chunkSizes.size());
      appendToDevice(&buffer, stream.mid(at, length));
      at += length;
      for (qint64 before = -1; buffer.bytesAvailable() != before;) {
        before = buffer.bytesAvailable();
        reader.onTcpSocketReadyRead();
      }
    }
  }
  for (const QPointer<HttpRequest> &request : announced) {
    FUZZ_REQUIRE(!request.isNull());
    const HttpRequestBody *body = request->body();
    FUZZ_REQUIRE(body->isComplete() || body->data().isEmpty());
    if (body->isComplete()) {
      outcome.beforeError.append(
          {request->method().toInt(), request->target(), request->headers(), body->data()});
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ensureFuzzApplication();
  FuzzInput input(data, size);
  const ChunkedStream chunked = ChunkedStream::fromInput(input);
  const Outcome inChunks = readStream(chunked.stream, chunked.chunkSizes);
  const Outcome atOnce = readStream(chunked.stream, chunked.whole());
  FUZZ_REQUIRE(inChunks.hadError == atOnce.hadError);
  FUZZ_REQUIRE(inChunks.beforeError == atOnce.beforeError);
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray cuts = ChunkedStream::cuts({1, 7, 17}).toByteArray();
  return {
      cuts + "GET /a/b?x=1&y=%41+b HTTP/1.1\r\nHost: h\r\nConnection: keep-alive\r\n\r\n",
      cuts + "POST /api HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}"
             "GET /next HTTP/1.1\r\n\r\n",
      cuts + "GET /g HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloHEAD / HTTP/1.0\r\nCookie: a=1; SessionId=0f\r\n\r\n",
      cuts + "POST /up HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=XyZ\r\n\r\n--XyZ\r\n"
             "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n\r\nab\r\ncd\r\n--XyZ--\r\n"
             "DELETE /x HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
      cuts + "POST /a HTTP/1.1\r\nContent-Type: text/plain\r\n\r\n",
      cuts + "BREW /pot HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n",
      cuts + "GET /x HTTP/1.1\r\nHost: a\rSet-Cookie: b=1\r\n\r\nGET /y\r HTTP/1.1\r\n\r\n",
      cuts + QByteArray("GET /a\0b HTTP/1.1\r\nX: c\0d\r\n\r\n", 29),
      cuts + "POST /c HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
  };
}
