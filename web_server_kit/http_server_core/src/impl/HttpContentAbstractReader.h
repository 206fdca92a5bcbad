#pragma once

#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;

namespace http_server_core_impl {

// Result of one read step over the bytes that have arrived.
enum HttpReadCode : quint8 {
  kHttpReadOk = 0,              // complete, or waiting for more bytes
  kHttpReadMalformed = 1,       // malformed input, or the device is not readable
  kHttpReadLimitExceeded = 2,   // a size limit was exceeded
  kHttpReadBadRequest = 3,      // answered 400: a forbidden byte, or a framing not taken
  kHttpReadNotStored = 4,       // a body could not be stored (a temporary file not written)
};

// CR, LF or NUL inside a line: taken over into a response header they would split it.
bool holdsForbiddenHttpByte(QByteArrayView content);

// Lines and header blocks are bounded to this many bytes, line ends included.
inline constexpr qint64 kHttpMaxLineLength = 32768;
// Read cap of one line: long enough to tell a line above the limit from one at it.
inline constexpr qint64 kHttpLineReadCap = 32770;

// Reads one line of at most kHttpLineReadCap bytes, line end included, as QIODevice::readLine
// would, into a buffer of the calling thread that is reused for every line; the view is valid
// until the next call. Empty when the device fails.
QByteArrayView readBoundedHttpLine(QIODevice *device);

// One stage of reading a request: its request line, a header block or a body. Each read
// consumes what it can of the device and resumes where it stopped on the next call.
class HttpContentAbstractReader {
 public:
  enum Type { RequestLine = 0, Headers = 1, Body = 2 };

  virtual ~HttpContentAbstractReader() = default;
  virtual int type() const = 0;
  virtual quint8 read(QIODevice *device) = 0;
  virtual bool isComplete() const = 0;
};

class HttpContentAbstractBodyReader : public HttpContentAbstractReader {
 public:
  int type() const override { return Body; }
};

}  // namespace http_server_core_impl
