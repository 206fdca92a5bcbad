// The multipart body reader (boundary "XyZ") over a body that arrives in chunks whose sizes the
// input's first bytes give: whether it completes or fails, and the parts it keeps, must not
// depend on how the body was cut.
#include <QBuffer>
#include <QList>
#include <cstdint>
#include <memory>

#include "HttpFuzzInput.h"
#include "HttpMultipartPartDevice.h"
#include "impl/HttpContentMultipartFormBodyReader.h"
#include "impl/HttpRequestMultipartRawBody.h"

// Reads each input twice with readBody, once in the chunk sizes from splitInput and once in those
// from wholeStream, then compares the two Outcome values field by field. Each run builds its own
// buffer, body and reader, so the second starts without state from the first. A mismatch is
// reported through require, as is a broken promise inside a single run. fuzzSeeds supplies
// starting inputs that put three cut bytes before the stream.
QList<QByteArray> fuzzSeeds();

namespace {

using http_fuzz::require;

using http_server_core_impl::HttpContentMultipartFormBodyReader;
using http_server_core_impl::HttpRequestMultipartRawBody;
using http_server_core_impl::MultipartDelimiters;

struct Outcome {
  bool failed = false;
  bool complete = false;
  QList<QByteArray> contents;
  QList<QList<HttpNameValuePair>> headers;
  qint64 left = 0;  // bytes after the body
};

// chunkSizes needs at least one entry, because its size is the modulus below, and a positive one,
// or the position would never advance.
Outcome readBody(const QByteArray &stream, const QList<int> &chunkSizes) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  // Declared before the reader, so the reader is destroyed first and the body, a child of owner,
  // after it.
  QObject owner;
  auto *body = new HttpRequestMultipartRawBody(MultipartDelimiters("XyZ"), &owner);
  HttpContentMultipartFormBodyReader reader(body);
  Outcome outcome;
  // The sizes are reused in a circle: with sizes 1 and 5, the chunks are 1, 5, 1, 5 bytes and so
  // on.
  for (qsizetype at = 0, chunk = 0; at < stream.size() && !outcome.failed && !body->isComplete(); ++chunk) {
    const qsizetype length = chunkSizes.at(chunk % chunkSizes.size());
    http_fuzz::feed(&buffer, stream.mid(at, length));
    at += length;
    const quint8 code = reader.read(&buffer);
    require(code <= 2, "codes are 0, 1 or 2");
    outcome.failed = code != 0;
  }
  outcome.complete = body->isComplete();
  require(outcome.complete == reader.isComplete(), "reader and body agree");
  if (outcome.complete) {
    // Unread bytes in the buffer plus bytes not yet fed. If a 40-byte stream completes its body at
    // byte 30 after 35 were fed, this is 5 + 5 = 10, the same as when all 40 were fed.
    outcome.left = buffer.bytesAvailable() + (stream.size() - buffer.size());
    // The part count is not asked for: the first index that gives null ends the loop.
    for (int i = 0;; ++i) {
      std::unique_ptr<HttpMultipartPartDevice> part(body->part(i));
      if (!part) {
        break;
      }
      require(part->open(QIODevice::ReadOnly), "a part opens");
      outcome.contents.append(part->readAll());
      outcome.headers.append(part->headers());
    }
    require(!outcome.contents.isEmpty(), "a complete body has a part");
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  http_fuzz::ensureApplication();
  const http_fuzz::ChunkedStream input = http_fuzz::splitInput(data, size);

  const Outcome chunked = readBody(input.stream, input.chunkSizes);
  const Outcome whole = readBody(input.stream, http_fuzz::wholeStream(input.stream));
  require(chunked.failed == whole.failed, "failure does not depend on the cuts");
  require(chunked.complete == whole.complete, "completion does not depend on the cuts");
  require(chunked.contents == whole.contents, "part contents are equal");
  require(chunked.headers == whole.headers, "part headers are equal");
  require(chunked.left == whole.left, "the body ends at the same byte");
  return 0;
}

QList<QByteArray> fuzzSeeds() {
  // The explicit length keeps the zero byte, at which a plain C string would end.
  const QByteArray cuts("\x01\x00\x05", 3);
  const QByteArray part = "Content-Disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\nContent-Type: text/plain\r\n\r\n";
  return {
      cuts + "--XyZ\r\n" + part + "hello\r\n--XyZ--\r\n",
      cuts + "--XyZ\r\n" + part + "a\r\nb\r\n--Xy\r\n--XyZ\r\n" + part + "\r\r\n--\r\n--XyZ--\r\nGET / HTTP/1.1\r\n\r\n",
      cuts + "--XyZ\r\n" + part + "x\r\n--XyZ  \r\n",
      cuts + "preamble\r\n--XyZ\r\n",
      cuts + "--XyZ\r\nnocolon\r\n\r\n",
  };
}
