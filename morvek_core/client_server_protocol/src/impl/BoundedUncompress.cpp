/*
 * Inflates a length-prefixed zlib body without letting the output pass a given cap. The prefix
 * picks the first buffer size, then a loop feeds input and grows the buffer until zlib reports the
 * end of the stream. The output is cleared first and filled only on success, so a refused or
 * damaged body leaves it empty. The zlib state belongs to a small owner object, so each early
 * return releases it.
 */
#include "impl/BoundedUncompress.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace client_server_protocol_impl {
namespace {

constexpr qsizetype kMinBufferSize = 4096;
// zlib counts its input and output space in uInt, so larger buffers are handed over in pieces of
// at most this size.
constexpr qsizetype kMaxZlibChunk = std::numeric_limits<uInt>::max();

// Owns one zlib inflate state and ends it only if it was opened. Copying is forbidden because two
// copies would end the same state twice.
class InflateStream {
 public:
  InflateStream() { m_isOpen = inflateInit(&m_stream) == Z_OK; }
  ~InflateStream() {
    if (m_isOpen) {
      inflateEnd(&m_stream);
    }
  }
  InflateStream(const InflateStream &) = delete;
  InflateStream &operator=(const InflateStream &) = delete;

  bool isOpen() const { return m_isOpen; }
  z_stream *get() { return &m_stream; }

 private:
  // Zeroed before inflateInit, which reads the allocator fields; null there selects zlib's own
  // allocator.
  z_stream m_stream{};
  bool m_isOpen = false;
};

}  // namespace

UncompressResult uncompressBounded(QByteArrayView data, qsizetype maxSize, QByteArray *out) {
  out->clear();
  if (data.size() < 4) {
    return UncompressResult::Damaged;
  }
  const auto *head = reinterpret_cast<const uchar *>(data.data());
  // The bytes are widened before the shifts so that a high first byte cannot reach the sign bit of
  // an int. For example 00 00 10 00 gives 4096.
  const quint64 hint = (quint64(head[0]) << 24) | (quint64(head[1]) << 16) |
                       (quint64(head[2]) << 8) | quint64(head[3]);
  if (hint > quint64(maxSize)) {
    return UncompressResult::TooLarge;
  }
  const QByteArrayView input = data.sliced(4);
  if (input.isEmpty()) {
    // What qCompress writes for an empty body.
    return hint == 0 ? UncompressResult::Ok : UncompressResult::Damaged;
  }

  InflateStream inflater;
  if (!inflater.isOpen()) {
    return UncompressResult::Damaged;
  }
  z_stream *stream = inflater.get();
  // The hint may lie either way: start from it, grow up to the cap, and probe one byte past a
  // full cap to tell "ends here" from "goes on".
  // Deflate expands by at most about 1032 to 1, which bounds what a lying hint can reserve.
  const qsizetype plausible = std::min(input.size(), maxSize / 1032 + 1) * 1032;
  QByteArray buffer(std::max<qsizetype>(1, std::min({qsizetype(hint), plausible, maxSize})),
                    Qt::Uninitialized);
  qsizetype consumed = 0;
  qsizetype produced = 0;
  char probe = 0;
  for (;;) {
    if (stream->avail_in == 0 && consumed < input.size()) {
      const qsizetype chunk = std::min(input.size() - consumed, kMaxZlibChunk);
      stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data() + consumed));
      stream->avail_in = uInt(chunk);
      consumed += chunk;
    }
    bool isProbing = false;
    if (produced == buffer.size()) {
      if (buffer.size() >= maxSize) {
        isProbing = true;
      } else {
        // Doubles, but to no less than 4096 and no more than the cap: 1 grows to 4096, and 10,320
        // to 20,640.
        buffer.resize(std::min(maxSize, std::max(buffer.size() * 2, kMinBufferSize)));
      }
    }
    if (isProbing) {
      stream->next_out = reinterpret_cast<Bytef *>(&probe);
      stream->avail_out = 1;
    } else {
      stream->next_out = reinterpret_cast<Bytef *>(buffer.data() + produced);
      stream->avail_out = uInt(std::min(buffer.size() - produced, kMaxZlibChunk));
    }
    const uInt spaceBefore = stream->avail_out;
    const int status = inflate(stream, Z_NO_FLUSH);
    const qsizetype written = qsizetype(spaceBefore - stream->avail_out);
    if (isProbing) {
      if (written > 0) {
        return UncompressResult::TooLarge;
      }
    } else {
      produced += written;
    }
    if (status == Z_STREAM_END) {
      break;
    }
    // No progress was possible. There is always output space at this point, so with all input used
    // up the stream must be cut short; otherwise the next round supplies more.
    if (status == Z_BUF_ERROR) {
      if (stream->avail_in == 0 && consumed == input.size()) {
        return UncompressResult::Damaged;  // the stream stops before its end
      }
      continue;
    }
    // This also catches a stream that asks for a preset dictionary.
    if (status != Z_OK) {
      return UncompressResult::Damaged;
    }
  }
  buffer.truncate(produced);
  *out = buffer;
  return UncompressResult::Ok;
}

}  // namespace client_server_protocol_impl
