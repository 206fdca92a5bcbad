#pragma once

#include <QList>
#include <QTemporaryFile>
#include <memory>

#include "HttpNameValuePair.h"

namespace http_server_core_impl {

// One finished part of a multipart body. Copies share the temporary file, which disappears
// with its last owner.
struct MultipartPart {
  bool isNull = true;
  bool isLast = false;
  QList<HttpNameValuePair> headers;
  QList<HttpNameValuePair> contentDispositionParameters;
  std::shared_ptr<QTemporaryFile> file;
};

// The name=value parameters of a "Content-Disposition" value, trimmed and without quotes.
QList<HttpNameValuePair> parseContentDispositionParameters(const QString &value);

}  // namespace http_server_core_impl
