#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include "FuzzSupport.h"

// What the HTTP core's fuzz targets share: a stream that arrives in chunks. An input is one
// byte giving the number of chunk sizes (1 to 4), the sizes (1 to 256 bytes each), then the
// stream, which is cut into chunks of those sizes in turn.
struct ChunkedStream {
  QList<int> chunkSizes;
  QByteArray stream;

  static ChunkedStream fromInput(FuzzInput &input) {
    ChunkedStream result;
    for (int count = input.takeByte() % 4 + 1; count > 0; --count) {
      result.chunkSizes.append(input.takeByte() + 1);
    }
    result.stream = input.rest();
    return result;
  }

  // The front of an input that cuts its stream into chunks of these sizes (1 to 4 of them).
  static FuzzInputWriter cuts(const QList<int> &sizes) {
    FuzzInputWriter writer;
    writer.byte(quint8(sizes.size() - 1));
    for (int size : sizes) {
      writer.byte(quint8(size - 1));
    }
    return writer;
  }

  // The same stream in one chunk.
  QList<int> whole() const { return {int(qMax<qsizetype>(stream.size(), 1))}; }
};

// Appends bytes behind what the reader has not read yet, as a socket receives them.
inline void appendToDevice(QBuffer *buffer, const QByteArray &bytes) {
  const qint64 position = buffer->pos();
  buffer->seek(buffer->size());
  buffer->write(bytes);
  buffer->seek(position);
}
