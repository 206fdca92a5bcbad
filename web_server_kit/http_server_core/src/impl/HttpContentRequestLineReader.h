#pragma once

#include <QString>

#include "HttpRequestMethod.h"
#include "impl/HttpContentAbstractReader.h"

namespace http_server_core_impl {

// "METHOD target version" CR LF, at most 32768 bytes. A line still arriving that already holds
// more bytes than that is refused at once rather than buffered.
class HttpContentRequestLineReader : public HttpContentAbstractReader {
 public:
  int type() const override { return RequestLine; }
  quint8 read(QIODevice *device) override;
  bool isComplete() const override { return m_isComplete; }

  const HttpRequestMethod &method() const { return m_method; }
  const QString &target() const { return m_target; }
  const QString &version() const { return m_version; }

 private:
  bool m_isComplete = false;
  HttpRequestMethod m_method;
  QString m_target;
  QString m_version;
};

}  // namespace http_server_core_impl
