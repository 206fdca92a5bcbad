#include "impl/HttpContentAbstractReader.h"

#include <QByteArray>
#include <QIODevice>
#include <cstring>

namespace http_server_core_impl {

bool holdsForbiddenHttpByte(QByteArrayView content) {
  for (const char c : content) {
    if (c == '\r' || c == '\n' || c == '\0') {
      return true;
    }
  }
  return false;
}

QByteArrayView readBoundedHttpLine(QIODevice *device) {
  thread_local QByteArray scratch(kHttpLineReadCap, Qt::Uninitialized);
  // Lines are found by peeking, a little at first, so a short line copies little of a full
  // buffer, and devices that read lines a byte at a time (QBuffer) are not asked to.
  qint64 length = 0;
  for (qint64 wanted = 512;; wanted *= 8) {
    wanted = qMin(wanted, kHttpLineReadCap);
    const qint64 peeked = device->peek(scratch.data(), wanted);
    if (peeked <= 0) {
      return QByteArrayView();
    }
    const auto *end = static_cast<const char *>(std::memchr(scratch.constData(), '\n', size_t(peeked)));
    if (end != nullptr) {
      length = end - scratch.constData() + 1;
      break;
    }
    if (peeked < wanted || wanted == kHttpLineReadCap) {
      length = peeked;
      break;
    }
  }
  if (device->skip(length) != length) {
    return QByteArrayView();
  }
  return QByteArrayView(scratch.constData(), length);
}

}  // namespace http_server_core_impl
