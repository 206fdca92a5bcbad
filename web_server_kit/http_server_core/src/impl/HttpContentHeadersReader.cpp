/*
 * Turns header lines into name and value pairs as they arrive. The pairs and the byte count are
 * kept between calls, so a block may come in pieces.
 */
#include "impl/HttpContentHeadersReader.h"

#include <QIODevice>

namespace http_server_core_impl {

quint8 HttpContentHeadersReader::read(QIODevice *device) {
  if (m_isComplete) {
    return kHttpReadOk;
  }
  if (device == nullptr || !device->isReadable()) {
    return kHttpReadMalformed;
  }
  while (device->canReadLine()) {
    const QByteArrayView line = readBoundedHttpLine(device);
    // Also catches the empty view of a failed read, and makes chopped(2) below valid.
    if (line.size() < 2) {
      return kHttpReadMalformed;
    }
    if (line.size() > kHttpMaxLineLength) {
      return kHttpReadLimitExceeded;
    }
    m_byteCount += line.size();
    if (m_byteCount > kHttpMaxLineLength) {
      return kHttpReadLimitExceeded;
    }
    if (line == "\r\n") {
      m_isComplete = true;
      return kHttpReadOk;
    }
    const QByteArrayView content = line.chopped(2);
    if (holdsForbiddenHttpByte(content)) {
      return kHttpReadBadRequest;
    }
    // Only the first colon separates: "Host: a:80" gives "Host" and "a:80".
    const qsizetype colon = content.indexOf(':');
    if (colon < 0) {
      return kHttpReadMalformed;
    }
    qsizetype valueStart = colon + 1;
    while (valueStart < content.size() &&
           (content.at(valueStart) == ' ' || content.at(valueStart) == '\t')) {
      ++valueStart;
    }
    m_headers.append(HttpNameValuePair(QString::fromUtf8(content.first(colon)),
                                       QString::fromUtf8(content.sliced(valueStart))));
  }
  // Counts the unfinished line too: with 32000 bytes taken, 769 more without a line end make 32769
  // and are refused.
  return m_byteCount + device->bytesAvailable() > kHttpMaxLineLength ? kHttpReadLimitExceeded
                                                                      : kHttpReadOk;
}

}  // namespace http_server_core_impl
