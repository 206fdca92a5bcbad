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
  const QByteArray line = device->readLine(kHttpLineReadCap);
  if (line.size() <= 2) {
    return kHttpReadMalformed;
  }
  if (line.size() > kHttpMaxLineLength) {
    return kHttpReadLimitExceeded;
  }
  // The last two bytes are taken as CR LF without looking at them.
  const QList<QByteArray> parts = line.chopped(2).split(' ');
  if (parts.size() != 3) {
    return kHttpReadMalformed;
  }
  if (!HttpRequest::parseMethod(QString::fromUtf8(parts.at(0)), &m_method)) {
    return kHttpReadMalformed;
  }
  m_target = QString::fromUtf8(parts.at(1));
  m_version = QString::fromUtf8(parts.at(2));
  m_isComplete = true;
  return kHttpReadOk;
}

}  // namespace http_server_core_impl
