// The multipart form body reader (boundary "XyZ") over a body that arrives in chunks
// (ChunkedStream): whether it completes or fails, the parts it keeps and where the body ends
// must not depend on how the body was cut.
#include <QBuffer>
#include <QList>
#include <memory>

#include "ChunkedStream.h"
#include "FuzzSupport.h"
#include "HttpMultipartPartDevice.h"
#include "impl/HttpContentMultipartFormBodyReader.h"
#include "impl/HttpRequestMultipartRawBody.h"

namespace {

using http_server_core_impl::HttpContentMultipartFormBodyReader;
using http_server_core_impl::HttpRequestMultipartRawBody;
using http_server_core_impl::MultipartDelimiters;

// What two runs must agree on. A body that stops short leaves both flags false; contents and
// headers are filled, one entry per part, only when the body completes.
struct Outcome {
  bool failed = false;
  bool complete = false;
  QList<QByteArray> contents;
  QList<QList<HttpNameValuePair>> headers;
  qint64 left = 0;  // bytes after the body

  bool operator==(const Outcome &other) const = default;
};

// Feeds the stream chunk by chunk and stops at the first failure or on completion, so later chunks
// may never reach the buffer. owner is declared before reader and so is destroyed after it.
Outcome readBody(const QByteArray &stream, const QList<int> &chunkSizes) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  QObject owner;
  auto *body = new HttpRequestMultipartRawBody(MultipartDelimiters("XyZ"), &owner);
  HttpContentMultipartFormBodyReader reader(body);
  Outcome outcome;
  for (qsizetype at = 0, chunk = 0; at < stream.size() && !outcome.failed && !body->isComplete(); ++chunk) {
    const qsizetype length = chunkSizes.at(chunk % chunkSizes.size());
    appendToDevice(&buffer, stream.mid(at, length));
    at += length;
    // One call per chunk: once the last chunk is in, this call has to finish whatever it can, as
    // no other follows.
    const quint8 code = reader.read(&buffer);
    FUZZ_REQUIRE(code <= http_server_core_impl::kHttpReadBadRequest);
    // The code itself isn't kept, so two runs may fail with different codes and still agree.
    outcome.failed = code != 0;
  }
  outcome.complete = body->isComplete();
  FUZZ_REQUIRE(outcome.complete == reader.isComplete());
  if (outcome.complete) {
    // Unread bytes in the buffer plus those not yet appended. With a 100-byte stream whose body
    // ends at 80, chunks of 30 leave 10 + 10 and a single chunk 20 + 0.
    outcome.left = buffer.bytesAvailable() + (stream.size() - buffer.size());
    for (int i = 0;; ++i) {
      std::unique_ptr<HttpMultipartPartDevice> part(body->part(i));
      if (!part) {
        break;
      }
      FUZZ_REQUIRE(part->open(QIODevice::ReadOnly));
      outcome.contents.append(part->readAll());
      outcome.headers.append(part->headers());
    }
    FUZZ_REQUIRE(!outcome.contents.isEmpty());
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ensureFuzzApplication();
  FuzzInput input(data, size);
  const ChunkedStream chunked = ChunkedStream::fromInput(input);
  FUZZ_REQUIRE(readBody(chunked.stream, chunked.chunkSizes) == readBody(chunked.stream, chunked.whole()));
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  const QByteArray cuts = ChunkedStream::cuts({1, 6}).toByteArray();
  const QByteArray part =
      "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\nContent-Type: text/plain\r\n\r\n";
  // The second seed puts a near-delimiter in the content and a request behind the closing line,
  // which gives left something to count.
  return {
      cuts + "--XyZ\r\n" + part + "hello\r\n--XyZ--\r\n",
      cuts + "--XyZ\r\n" + part + "a\r\nb\r\n--Xy\r\n--XyZ\r\n" + part + "\r\r\n--\r\n--XyZ--\r\nGET / HTTP/1.1\r\n\r\n",
      cuts + "--XyZ\r\n" + part + "x\r\n--XyZ  \r\n",
      cuts + "preamble\r\n--XyZ\r\n",
      cuts + "--XyZ\r\nnocolon\r\n\r\n",
  };
}
