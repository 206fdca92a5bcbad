/*
 * Waits for a whole request line, then splits it in one go into method, target and version.
 * Nothing is consumed before the line end arrives, so a partial line is looked at again on the
 * next call.
 */
#include "impl/HttpContentRequestLineReader.h"

#include <QIODevice>

#include "HttpRequest.h"

namespace http_server_core_impl {

quint8 HttpContentRequestLineReader::read(QIODevice *device) {
  if (m_isComplete) {
    return kHttpReadOk;
  }
  if (device == nullptr || !device->isReadable()) {
    return kHttpReadMalformed;
  }
  if (!device->canReadLine()) {
    return device->bytesAvailable() > kHttpMaxLineLength ? kHttpReadLimitExceeded : kHttpReadOk;
  }
  const QByteArrayView line = readBoundedHttpLine(device);
  // Refuses a bare line end as well as the empty view of a failed read.
  if (line.size() <= 2) {
    return kHttpReadMalformed;
  }
  if (line.size() > kHttpMaxLineLength) {
    return kHttpReadLimitExceeded;
  }
  // The last two bytes are taken as CR LF without looking at them. Exactly three parts
  // separated by single spaces.
  const QByteArrayView content = line.chopped(2);
  if (holdsForbiddenHttpByte(content)) {
    return kHttpReadBadRequest;
  }
  const qsizetype first = content.indexOf(' ');
  const qsizetype second = first < 0 ? -1 : content.indexOf(' ', first + 1);
  // "GET /a HTTP/1.1" has its spaces at 3 and 6; a third one, as in "GET /a b HTTP/1.1", is
  // refused.
  if (second < 0 || content.indexOf(' ', second + 1) >= 0) {
    return kHttpReadMalformed;
  }
  if (!HttpRequest::parseMethod(QString::fromUtf8(content.first(first)), &m_method)) {
    return kHttpReadMalformed;
  }
  m_target = QString::fromUtf8(content.sliced(first + 1, second - first - 1));
  m_version = QString::fromUtf8(content.sliced(second + 1));
  m_isComplete = true;
  return kHttpReadOk;
}

}  // namespace http_server_core_impl
