#pragma once

#include <QList>

#include "HttpNameValuePair.h"
#include "impl/HttpContentAbstractReader.h"

namespace http_server_core_impl {

// A header block up to and including its empty line: each line and the whole block at most
// 32768 bytes. Bytes still arriving that would take the block past that are refused at once.
// Used for requests and for the parts of a multipart body.
class HttpContentHeadersReader : public HttpContentAbstractReader {
 public:
  int type() const override { return Headers; }
  quint8 read(QIODevice *device) override;
  bool isComplete() const override { return m_isComplete; }

  const QList<HttpNameValuePair> &headers() const { return m_headers; }

 private:
  bool m_isComplete = false;
  QList<HttpNameValuePair> m_headers;
  qint64 m_byteCount = 0;
};

}  // namespace http_server_core_impl
