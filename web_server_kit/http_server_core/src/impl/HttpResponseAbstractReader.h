#pragma once

#include <QObject>

class QIODevice;

namespace http_server_core_impl {

// A source of response bytes that the writer drains in bounded chunks.
class HttpResponseAbstractReader : public QObject {
 public:
  using QObject::QObject;

  virtual void setDevice(QIODevice *device) = 0;
  // Writes at most maxCount bytes to the target: the number written, 0 when nothing is left,
  // -1 on failure.
  virtual qint64 writeTo(QIODevice *target, qint64 maxCount) = 0;
  virtual bool atEnd() const = 0;
};

}  // namespace http_server_core_impl
