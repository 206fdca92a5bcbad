/*
 * Copies one range of a device to a target, using the device's position as its only progress mark,
 * so a partial write resumes where it stopped.
 */
#include "impl/HttpResponsePartitionReader.h"

#include <QIODevice>

namespace http_server_core_impl {

void HttpResponsePartitionReader::setDevice(QIODevice *device) {
  if (device != m_device.data()) {
    m_device = device;
    // The size is taken once; setting the same device again does not refresh it.
    m_deviceSize = device != nullptr ? device->size() : 0;
  }
}

bool HttpResponsePartitionReader::isDeviceOpen() const {
  return !m_device.isNull() && m_device->isOpen();
}

bool HttpResponsePartitionReader::setRange(qint64 start, qint64 end) {
  if (!isDeviceOpen()) {
    return false;
  }
  const qint64 last = m_deviceSize - 1;
  // An empty device has last = -1, so even start 0 fails.
  if (start < 0 || (end >= 0 && end < start) || start > last) {
    m_device = nullptr;
    return false;
  }
  m_rangeStart = start;
  // With 1000 bytes, an end of -1 or 1500 becomes 999, while 499 stays.
  m_rangeEnd = end >= 0 && end < last ? end : last;
  if (!m_device->seek(start)) {
    m_device = nullptr;
    return false;
  }
  return true;
}

bool HttpResponsePartitionReader::atEnd() const {
  return !isDeviceOpen() || m_device->pos() > m_rangeEnd || m_device->atEnd();
}

qint64 HttpResponsePartitionReader::writeTo(QIODevice *target, qint64 maxCount) {
  if (!isDeviceOpen()) {
    return -1;
  }
  if (atEnd()) {
    return 0;
  }
  const qint64 rangeLength = m_rangeEnd - m_rangeStart + 1;
  if (m_scratch.size() < rangeLength) {
    m_scratch.resize(rangeLength);
  }
  const qint64 position = m_device->pos();
  const qint64 read = m_device->read(m_scratch.data(), m_rangeEnd - position + 1);
  if (read < 0) {
    return -1;
  }
  const qint64 written = target->write(m_scratch.constData(), qMin(read, maxCount));
  if (written < 0) {
    return -1;
  }
  // Steps back over what was not taken: 100 bytes read at 200 with 60 written puts the device at
  // 260.
  if (written < read && !m_device->seek(position + written)) {
    return -1;
  }
  return written;
}

}  // namespace http_server_core_impl
