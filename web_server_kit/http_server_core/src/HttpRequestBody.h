#pragma once

#include <QByteArray>
#include <QObject>

class HttpMultipartPartDevice;

// The body of one request, a child of its request: bytes held in memory, or the parts of a
// multipart form each in a temporary file.
class HttpRequestBody : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Every byte of the body has arrived.
  virtual bool isComplete() const = 0;
  // The bytes of a complete in-memory body; empty before, and for multipart bodies.
  virtual QByteArray data() const = 0;
  // A new, unopened device for part index of a complete multipart body, owned by the caller;
  // null for any other index or body.
  virtual HttpMultipartPartDevice *part(int index) const = 0;

 signals:
  // Emitted once, when the body has become complete.
  void readyRead();
};
