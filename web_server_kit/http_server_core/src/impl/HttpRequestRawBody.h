#pragma once

#include <QByteArray>

#include "HttpRequestBody.h"

class QIODevice;

namespace http_server_core_impl {

// A body of a declared size, collected in memory.
class HttpRequestRawBody : public HttpRequestBody {
  Q_OBJECT

 public:
  HttpRequestRawBody(qint64 declaredSize, QObject *parent);

  bool isComplete() const override { return m_data.size() == m_declaredSize; }
  QByteArray data() const override { return isComplete() ? m_data : QByteArray(); }
  HttpMultipartPartDevice *part(int index) const override;

  qint64 declaredSize() const { return m_declaredSize; }
  qint64 missingSize() const { return m_declaredSize - m_data.size(); }
  // Appends at most count bytes read from the device; the number appended, -1 on failure.
  qint64 appendFrom(QIODevice *device, qint64 count);

 private:
  QByteArray m_data;
  qint64 m_declaredSize;
};

}  // namespace http_server_core_impl
