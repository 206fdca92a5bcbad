/*
 * Checks the opening delimiter line, then repeats one round per part: read it, take it, append it
 * to the body and prepare the reader for the next. This goes on until the body is complete or the
 * bytes run out. That the part reader exists records that the opening line has been passed.
 */
#include "impl/HttpContentMultipartFormBodyReader.h"

#include <QIODevice>

namespace http_server_core_impl {

quint8 HttpContentMultipartFormBodyReader::read(QIODevice *device) {
  if (device == nullptr || !device->isReadable()) {
    return kHttpReadMalformed;
  }
  if (m_body.isNull() || m_body->isComplete()) {
    return kHttpReadOk;
  }
  if (!m_partReader) {
    if (!device->canReadLine()) {
      return device->bytesAvailable() > kHttpMaxLineLength ? kHttpReadLimitExceeded : kHttpReadOk;
    }
    const QByteArrayView line = readBoundedHttpLine(device);
    if (line.size() > kHttpMaxLineLength) {
      return kHttpReadLimitExceeded;
    }
    // The body must open with exactly this line, so text before it is refused.
    if (line != m_body->delimiters().firstDelimiterLine) {
      return kHttpReadMalformed;
    }
    m_partReader = std::make_unique<HttpContentMultipartFormBodyPartReader>(
        m_body->delimiters(), m_body->temporaryDirectory());
  }
  while (!m_body->isComplete() && device->bytesAvailable() > 0) {
    const quint8 code = m_partReader->read(device);
    if (code != kHttpReadOk) {
      return code;
    }
    if (!m_partReader->isComplete()) {
      return kHttpReadOk;
    }
    const MultipartPart part = m_partReader->takePart();
    // A storage failure is kept apart from malformed input because it gets its own answer.
    if (part.isNull) {
      return m_partReader->isNotStored() ? kHttpReadNotStored : kHttpReadMalformed;
    }
    m_body->appendPart(part);
    if (!part.isLast) {
      m_partReader->prepareForNextPart();
    }
  }
  return kHttpReadOk;
}

}  // namespace http_server_core_impl
