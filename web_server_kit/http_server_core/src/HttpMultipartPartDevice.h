#pragma once

#include <QFile>
#include <QList>

#include "HttpNameValuePair.h"

// The content of one part of a multipart form body, as a file. The part's temporary file lives
// at least as long as the device.
class HttpMultipartPartDevice : public QFile {
  Q_OBJECT

 public:
  using QFile::QFile;

  virtual QList<HttpNameValuePair> headers() const = 0;
  // The name=value parameters of the part's "Content-Disposition" header, quotes removed.
  virtual QList<HttpNameValuePair> contentDispositionParameters() const = 0;
};
