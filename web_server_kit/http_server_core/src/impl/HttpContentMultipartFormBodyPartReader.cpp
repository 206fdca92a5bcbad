/*
 * Reads a part in two stages, first a headers reader and then a part buffer; at most one of them
 * exists at a time, and the one that does tells where to resume. Once read has completed the part,
 * takePart hands it out with its file. prepareForNextPart must follow before another part can be
 * read, because read does nothing while the part is marked complete.
 */
#include "impl/HttpContentMultipartFormBodyPartReader.h"

#include <QIODevice>

#include "HttpHeaders.h"

namespace http_server_core_impl {

HttpContentMultipartFormBodyPartReader::HttpContentMultipartFormBodyPartReader(
    const MultipartDelimiters &delimiters, const QString &temporaryDirectory)
    : m_delimiters(delimiters), m_temporaryDirectory(temporaryDirectory) {
  prepareForNextPart();
}

void HttpContentMultipartFormBodyPartReader::prepareForNextPart() {
  m_partBuffer.reset();
  m_headers.clear();
  m_isComplete = false;
  m_isLast = false;
  m_headersReader = std::make_unique<HttpContentHeadersReader>();
}

quint8 HttpContentMultipartFormBodyPartReader::read(QIODevice *device) {
  if (device == nullptr || !device->isReadable()) {
    return kHttpReadMalformed;
  }
  if (m_isComplete) {
    return kHttpReadOk;
  }
  if (m_headersReader) {
    const quint8 code = m_headersReader->read(device);
    if (code != kHttpReadOk || !m_headersReader->isComplete()) {
      return code;
    }
    // The headers are copied out before their reader goes. Control then falls through to the
    // content, which may already have arrived with them.
    m_headers = m_headersReader->headers();
    m_headersReader.reset();
    m_partBuffer = std::make_unique<HttpContentMultipartFormBodyPartBuffer>(m_delimiters,
                                                                    m_temporaryDirectory);
  }
  if (!m_partBuffer) {
    return kHttpReadMalformed;
  }
  const quint8 code = m_partBuffer->read(device);
  if (code != kHttpReadOk || !m_partBuffer->isComplete()) {
    return code;
  }
  m_isComplete = true;
  m_isLast = m_partBuffer->isLast();
  return kHttpReadOk;
}

// Gives a finished part out once: the buffer goes with its file, so a second call returns a null
// part.
MultipartPart HttpContentMultipartFormBodyPartReader::takePart() {
  MultipartPart part;
  part.isLast = true;
  if (!m_isComplete || !m_partBuffer) {
    return part;
  }
  std::unique_ptr<QTemporaryFile> file = m_partBuffer->handOverFile();
  if (!file || !file->isOpen()) {
    m_isNotStored = true;
    return part;
  }
  m_partBuffer.reset();
  part.isNull = false;
  part.isLast = m_isLast;
  part.headers = m_headers;
  part.contentDispositionParameters =
      parseContentDispositionParameters(findHttpHeaderContentDisposition(m_headers));
  part.file = std::move(file);
  return part;
}

}  // namespace http_server_core_impl
