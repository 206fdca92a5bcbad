#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the HTTP core's two fuzz targets share: an input is one byte giving the number of chunk
// sizes (1 to 4), the sizes (1 to 256 bytes), then the stream that arrives in chunks of them.
namespace http_fuzz {

inline void require(bool condition, const char *text) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", text);
    std::abort();
  }
}

// The readers post deletions and timers, which need an application object.
inline void ensureApplication() {
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "http_fuzz";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
  }
}

struct ChunkedStream {
  QList<int> chunkSizes;
  QByteArray stream;
};

inline ChunkedStream splitInput(const uint8_t *data, size_t size) {
  const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
  ChunkedStream result;
  const int count = input.isEmpty() ? 1 : quint8(input.at(0)) % 4 + 1;
  for (int i = 1; i <= count; ++i) {
    result.chunkSizes.append(i < input.size() ? quint8(input.at(i)) + 1 : 1);
  }
  result.stream = input.mid(count + 1);
  return result;
}

// The same stream in one chunk.
inline QList<int> wholeStream(const QByteArray &stream) {
  return {int(qMax<qsizetype>(stream.size(), 1))};
}

// Appends bytes behind what the reader has not read yet.
inline void feed(QBuffer *buffer, const QByteArray &bytes) {
  const qint64 position = buffer->pos();
  buffer->seek(buffer->size());
  buffer->write(bytes);
  buffer->seek(position);
}

}  // namespace http_fuzz
