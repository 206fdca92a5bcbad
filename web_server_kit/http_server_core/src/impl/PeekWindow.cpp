/*
 * Serves look-ahead from a buffer filled by peeking, so the device still holds the window's bytes
 * until removeTaken() skips the first m_position of them. peek() and span() refill when the window
 * runs short, and take() only moves m_position until the window is used up.
 */
#include "impl/PeekWindow.h"

#include <QIODevice>
#include <cstring>

namespace http_server_core_impl {

PeekWindow::PeekWindow() = default;

bool PeekWindow::removeTaken(QIODevice *device) {
  if (m_position > 0 && device->skip(m_position) != m_position) {
    return false;
  }
  m_size = 0;
  m_position = 0;
  return true;
}

qint64 PeekWindow::refill(QIODevice *device) {
  if (!removeTaken(device)) {
    return -1;
  }
  // Grown to what has arrived, so a small part never costs the whole capacity.
  const qint64 wanted = qBound<qint64>(1, device->bytesAvailable(), kCapacity);
  if (m_buffer.size() < wanted) {
    m_buffer.resize(wanted);
  }
  // Asks for at least one byte even when none is reported, so a device failure can still show as
  // -1.
  const qint64 peeked = device->peek(m_buffer.data(), wanted);
  if (peeked < 0) {
    return -1;
  }
  m_size = peeked;
  return peeked;
}

qint64 PeekWindow::peek(QIODevice *device, char *destination, qint64 count) {
  if (m_position + count >= m_size && refill(device) < 0) {
    return -1;
  }
  const qint64 copied = qMin(count, m_size - m_position);
  std::memcpy(destination, m_buffer.constData() + m_position, size_t(copied));
  return copied;
}

// A refill may move the buffer, so a pointer from an earlier span() must not be used after the
// next peek() or span().
qint64 PeekWindow::span(QIODevice *device, const char **data) {
  if (m_position >= m_size && refill(device) < 0) {
    return -1;
  }
  *data = m_buffer.constData() + m_position;
  return m_size - m_position;
}

qint64 PeekWindow::take(QIODevice *device, qint64 count) {
  m_position += count;
  if (m_position >= m_size && !removeTaken(device)) {
    return -1;
  }
  return count;
}

bool PeekWindow::commit(QIODevice *device) {
  return removeTaken(device);
}

}  // namespace http_server_core_impl
