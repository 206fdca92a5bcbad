#pragma once

#include <QPointer>

#include "impl/HttpResponseAbstractReader.h"
#include "impl/HttpResponsePartitionReader.h"

class HttpRequestContext;

namespace http_server_core_impl {

// The body of one response. Each kind sets the body headers of its response before the header
// block is built: "Content-Length" always, "Accept-Ranges" and "Content-Range" when they apply.
class HttpResponseBodyReader : public HttpResponseAbstractReader {
 public:
  // Removes the body headers the application may have set, picks the reader for the response
  // and runs its init; null when that fails.
  static HttpResponseBodyReader *create(HttpRequestContext *context, QObject *parent);

  explicit HttpResponseBodyReader(QObject *parent);

  void setDevice(QIODevice *device) override;
  qint64 writeTo(QIODevice *target, qint64 maxCount) override;
  bool atEnd() const override;
  virtual bool init(HttpRequestContext *context) = 0;
  bool isDeviceReady() const;

 protected:
  QPointer<QIODevice> m_device;
  HttpResponsePartitionReader *m_partition;
};

// No body: "Content-Length: 0".
class HttpResponseEmptyBodyReader : public HttpResponseBodyReader {
 public:
  using HttpResponseBodyReader::HttpResponseBodyReader;

  bool init(HttpRequestContext *context) override;
  qint64 writeTo(QIODevice *target, qint64 maxCount) override;
  bool atEnd() const override { return true; }
};

// The whole body device.
class HttpResponseContentBodyReader : public HttpResponseBodyReader {
 public:
  using HttpResponseBodyReader::HttpResponseBodyReader;

  bool init(HttpRequestContext *context) override;
};

// From the start of an open-ended "Range" to the last byte (206), or nothing (416) when the
// start lies past the last byte.
class HttpResponseRangeBodyReader : public HttpResponseBodyReader {
 public:
  HttpResponseRangeBodyReader(qint64 rangeStart, QObject *parent);

  bool init(HttpRequestContext *context) override;
  qint64 writeTo(QIODevice *target, qint64 maxCount) override;
  bool atEnd() const override;

 private:
  qint64 m_rangeStart;
  bool m_isUnsatisfiable = false;
};

// The start of the range the request asks for, or -1 when it is not a range request.
qint64 httpRangeRequestStart(HttpRequestContext *context);

}  // namespace http_server_core_impl
