// The request reader over a stream that arrives in chunks whose sizes the input's first bytes
// give: the requests it completes before its first error, and whether it reports one, must not
// depend on how the stream was cut. (A request is announced once its header block is complete,
// so whether one whose body then fails was announced does depend on the cuts.)
#include <QBuffer>
#include <QList>
#include <QPointer>
#include <cstdint>

#include "HttpFuzzInput.h"
#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "impl/HttpRequestStreamReader.h"

QList<QByteArray> fuzzSeeds();

namespace {

using http_fuzz::require;

struct Announced {
  int method;
  QString target;
  QList<HttpNameValuePair> headers;
  QPointer<HttpRequest> request;
};

struct Outcome {
  QList<Announced> beforeError;
  bool hadError = false;
  QList<QByteArray> bodies;
};

// Feeds the stream in chunks and runs the reader after each, then as long as it makes progress
// on what is buffered (the pipelined requests it would read on later event-loop turns).
Outcome readStream(const QByteArray &stream, const QList<int> &chunkSizes) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  QObject owner;
  Outcome outcome;
  {
    http_server_core_impl::HttpRequestStreamReader reader(&buffer, nullptr);
    QObject::connect(&reader, &http_server_core_impl::HttpRequestStreamReader::httpRequestReady,
                     [&](HttpRequest *request) {
                       require(request->body() != nullptr, "an announced request has a body");
                       request->setParent(&owner);
                       if (!outcome.hadError) {
                         outcome.beforeError.append(
                             {request->method().toInt(), request->target(), request->headers(), request});
                       }
                     });
    QObject::connect(&reader, &http_server_core_impl::HttpRequestStreamReader::error,
                     [&] { outcome.hadError = true; });
    for (qsizetype at = 0, chunk = 0; at < stream.size(); ++chunk) {
      const qsizetype length = chunkSizes.at(chunk % chunkSizes.size());
      http_fuzz::feed(&buffer, stream.mid(at, length));
      at += length;
      for (qint64 before = -1; buffer.bytesAvailable() != before;) {
        before = buffer.bytesAvailable();
        reader.onTcpSocketReadyRead();
      }
    }
  }
  QList<Announced> completed;
  for (const Announced &announced : outcome.beforeError) {
    HttpRequestBody *body = announced.request->body();
    require(body->isComplete() || body->data().isEmpty(), "an incomplete body gives no bytes");
    if (body->isComplete()) {
      completed.append(announced);
      outcome.bodies.append(body->data());
    }
  }
  outcome.beforeError = completed;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  http_fuzz::ensureApplication();
  const http_fuzz::ChunkedStream input = http_fuzz::splitInput(data, size);

  const Outcome chunked = readStream(input.stream, input.chunkSizes);
  const Outcome whole = readStream(input.stream, http_fuzz::wholeStream(input.stream));
  require(chunked.hadError == whole.hadError, "an error does not depend on the cuts");
  require(chunked.beforeError.size() == whole.beforeError.size(), "the same requests are announced");
  for (qsizetype i = 0; i < whole.beforeError.size(); ++i) {
    const Announced &a = chunked.beforeError.at(i);
    const Announced &b = whole.beforeError.at(i);
    require(a.method == b.method && a.target == b.target && a.headers == b.headers,
            "announced requests are equal");
    require(chunked.bodies.at(i) == whole.bodies.at(i), "bodies are equal");
  }
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  // Control bytes first: the number of chunk sizes (minus one), then the sizes.
  const QByteArray cuts("\x02\x00\x06\x10", 4);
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
  };
}
