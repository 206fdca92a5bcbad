#pragma once

#include "HttpMultipartPartDevice.h"
#include "impl/MultipartPart.h"

namespace http_server_core_impl {

// A file device on a part's temporary file; holding the part keeps the file on disk.
class HttpMultipartPartDeviceImpl : public HttpMultipartPartDevice {
  Q_OBJECT

 public:
  HttpMultipartPartDeviceImpl(const MultipartPart &part, QObject *parent);
  ~HttpMultipartPartDeviceImpl() override;

  QList<HttpNameValuePair> headers() const override { return m_part.headers; }
  QList<HttpNameValuePair> contentDispositionParameters() const override {
    return m_part.contentDispositionParameters;
  }

 private:
  MultipartPart m_part;
};

}  // namespace http_server_core_impl
