#pragma once

#include <QByteArray>
#include <QTemporaryFile>
#include <memory>

#include "impl/HttpContentAbstractReader.h"
#include "impl/MultipartDelimiters.h"
#include "impl/PeekWindow.h"
#include "impl/TemporaryFileWriter.h"

namespace http_server_core_impl {

// The content of one part, streamed into a temporary file up to the delimiter that ends it.
// A delimiter followed by anything but CR LF or "--" CR LF is refused.
class HttpContentMultipartFormBodyPartBuffer : public HttpContentAbstractBodyReader {
 public:
  // The content's file is made in `temporaryDirectory` (empty: the system's).
  HttpContentMultipartFormBodyPartBuffer(const MultipartDelimiters &delimiters,
                                         const QString &temporaryDirectory);

  quint8 read(QIODevice *device) override;
  bool isComplete() const override { return m_isComplete; }
  // The part ended with the close delimiter.
  bool isLast() const { return m_isLast; }
  std::unique_ptr<QTemporaryFile> handOverFile() { return m_writer.handOver(); }

 private:
  enum class Match { Content, Wait, Malformed, PartDelimiter, CloseDelimiter };
  Match matchDelimiter(qint64 peeked) const;

  MultipartDelimiters m_delimiters;
  bool m_isComplete = false;
  bool m_isLast = false;
  QByteArray m_scratch;
  PeekWindow m_window;
  TemporaryFileWriter m_writer;
};

}  // namespace http_server_core_impl
