#pragma once

#include <QPointer>

#include "impl/HttpContentAbstractReader.h"
#include "impl/HttpRequestRawBody.h"

namespace http_server_core_impl {

// Fills a raw body up to its declared size; bytes beyond it are left for the next request.
class HttpContentDefinedSizeBodyReader : public HttpContentAbstractBodyReader {
 public:
  explicit HttpContentDefinedSizeBodyReader(HttpRequestRawBody *body) : m_body(body) {}

  quint8 read(QIODevice *device) override;
  bool isComplete() const override { return m_body.isNull() || m_body->isComplete(); }

 private:
  QPointer<HttpRequestRawBody> m_body;
};

}  // namespace http_server_core_impl
