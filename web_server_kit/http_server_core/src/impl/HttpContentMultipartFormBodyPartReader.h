#pragma once

#include <QList>
#include <memory>

#include "HttpNameValuePair.h"
#include "impl/HttpContentAbstractReader.h"
#include "impl/HttpContentHeadersReader.h"
#include "impl/HttpContentMultipartFormBodyPartBuffer.h"
#include "impl/MultipartDelimiters.h"
#include "impl/MultipartPart.h"

namespace http_server_core_impl {

// One part of a multipart body: its header block, then its content up to the next delimiter.
class HttpContentMultipartFormBodyPartReader : public HttpContentAbstractBodyReader {
 public:
  // Parts' files are made in `temporaryDirectory` (empty: the system's).
  HttpContentMultipartFormBodyPartReader(const MultipartDelimiters &delimiters,
                                         const QString &temporaryDirectory);

  quint8 read(QIODevice *device) override;
  bool isComplete() const override { return m_isComplete; }

  // The finished part with its file; a null part when the part did not finish or its file
  // cannot be handed over.
  MultipartPart takePart();
  // Starts again with a header block.
  void prepareForNextPart();
  // The last takePart gave a null part because the part's file could not be written.
  bool isNotStored() const { return m_isNotStored; }

 private:
  MultipartDelimiters m_delimiters;
  QString m_temporaryDirectory;
  QList<HttpNameValuePair> m_headers;
  bool m_isComplete = false;
  bool m_isLast = false;
  bool m_isNotStored = false;
  std::unique_ptr<HttpContentHeadersReader> m_headersReader;
  std::unique_ptr<HttpContentMultipartFormBodyPartBuffer> m_partBuffer;
};

}  // namespace http_server_core_impl
