#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

namespace http_server_core_impl {

// Look-ahead over a device without reading from it: up to 512 KiB peeked into the window are
// taken one run at a time and removed from the device in bulk, once the window is used up or
// on commit. The device must not be read by anyone else while a window is in use.
class PeekWindow {
 public:
  static constexpr qint64 kCapacity = 524288;

  PeekWindow();

  // Copies up to count bytes from the reading position: the number copied, 0 when nothing has
  // arrived, -1 when the device fails.
  qint64 peek(QIODevice *device, char *destination, qint64 count);
  // The bytes from the reading position to the end of the window, refilled once used up: the
  // number of bytes at *data, 0 when nothing has arrived, -1 when the device fails.
  qint64 span(QIODevice *device, const char **data);
  // Moves the reading position on by count peeked bytes: count, or -1 when removing used-up
  // bytes from the device fails.
  qint64 take(QIODevice *device, qint64 count);
  // Removes every taken byte from the device. The window is not used afterwards.
  bool commit(QIODevice *device);

 private:
  bool removeTaken(QIODevice *device);
  qint64 refill(QIODevice *device);

  QByteArray m_buffer;
  qint64 m_size = 0;
  qint64 m_position = 0;
};

}  // namespace http_server_core_impl
