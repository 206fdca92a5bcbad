/*
 * Collects a body in memory, straight from the device into its own buffer.
 */
#include "impl/HttpRequestRawBody.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpRequestRawBody::HttpRequestRawBody(qint64 declaredSize, QObject *parent)
    : HttpRequestBody(parent), m_declaredSize(declaredSize) {}

HttpMultipartPartDevice *HttpRequestRawBody::part(int index) const {
  Q_UNUSED(index);
  return nullptr;
}

qint64 HttpRequestRawBody::appendFrom(QIODevice *device, qint64 count) {
  const qsizetype oldSize = m_data.size();
  if (m_data.capacity() < m_declaredSize) {
    // Memory follows the bytes that have arrived, never the declared size alone.
    m_data.reserve(qMin(m_declaredSize, qMax<qint64>(oldSize * 2, oldSize + count)));
  }
  // Grows by count so the device can write in place, then trims to what came: 100 bytes asked and
  // 40 read leave oldSize + 40, and a failed read (-1) leaves the old data.
  m_data.resize(oldSize + count);
  const qint64 read = device->read(m_data.data() + oldSize, count);
  m_data.resize(oldSize + qMax<qint64>(read, 0));
  return read;
}

}  // namespace http_server_core_impl
