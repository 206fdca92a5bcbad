#pragma once

#include <QPointer>
#include <memory>

#include "impl/HttpContentAbstractReader.h"
#include "impl/HttpContentMultipartFormBodyPartReader.h"
#include "impl/HttpRequestMultipartRawBody.h"

namespace http_server_core_impl {

// A multipart form body: the first delimiter line, then parts until one ends with the close
// delimiter. The request's "Content-Length" plays no part; bytes after the body belong to the
// next request.
class HttpContentMultipartFormBodyReader : public HttpContentAbstractBodyReader {
 public:
  explicit HttpContentMultipartFormBodyReader(HttpRequestMultipartRawBody *body) : m_body(body) {}

  quint8 read(QIODevice *device) override;
  bool isComplete() const override { return m_body.isNull() || m_body->isComplete(); }

 private:
  QPointer<HttpRequestMultipartRawBody> m_body;
  std::unique_ptr<HttpContentMultipartFormBodyPartReader> m_partReader;
};

}  // namespace http_server_core_impl
