/*
 * Moves arriving bytes from the device into a raw body and picks up again on the next call until
 * the body is full.
 */
#include "impl/HttpContentDefinedSizeBodyReader.h"

#include <QIODevice>

namespace http_server_core_impl {

quint8 HttpContentDefinedSizeBodyReader::read(QIODevice *device) {
  if (device == nullptr || !device->isReadable()) {
    return kHttpReadMalformed;
  }
  if (m_body.isNull()) {
    return kHttpReadOk;
  }
  while (!m_body->isComplete()) {
    const qint64 available = device->bytesAvailable();
    if (available <= 0) {
      break;
    }
    // Capped at the missing size: with 10 bytes missing and 25 available, 15 stay in the device.
    const qint64 appended = m_body->appendFrom(device, qMin(available, m_body->missingSize()));
    if (appended < 0) {
      return kHttpReadMalformed;
    }
    if (appended == 0) {
      break;
    }
  }
  return kHttpReadOk;
}

}  // namespace http_server_core_impl
