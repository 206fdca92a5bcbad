#pragma once

#include <QBuffer>
#include <QPointer>

#include "impl/HttpResponseAbstractReader.h"
#include "impl/HttpResponsePartitionReader.h"

class HttpResponse;

namespace http_server_core_impl {

// The status line and header block of one response, built once and drained in chunks.
class HttpResponseHeadersReader : public HttpResponseAbstractReader {
 public:
  explicit HttpResponseHeadersReader(QObject *parent);

  // Builds the block from the response's status and headers; false when it cannot.
  bool init(const HttpResponse *response);
  void setDevice(QIODevice *device) override;
  qint64 writeTo(QIODevice *target, qint64 maxCount) override;
  bool atEnd() const override;

 private:
  QPointer<QBuffer> m_buffer;
  HttpResponsePartitionReader *m_partition;
};

}  // namespace http_server_core_impl
