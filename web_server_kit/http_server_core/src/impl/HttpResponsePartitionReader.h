#pragma once

#include <QByteArray>
#include <QPointer>

#include "impl/HttpResponseAbstractReader.h"

namespace http_server_core_impl {

// One byte range of a random-access device, end inclusive.
class HttpResponsePartitionReader : public HttpResponseAbstractReader {
 public:
  using HttpResponseAbstractReader::HttpResponseAbstractReader;

  void setDevice(QIODevice *device) override;
  // An end of -1 means up to the last byte; an end past it is clamped. Positions the device at
  // start. A range that cannot be served drops the device and fails.
  bool setRange(qint64 start, qint64 end);
  qint64 writeTo(QIODevice *target, qint64 maxCount) override;
  bool atEnd() const override;

 private:
  bool isDeviceOpen() const;

  QPointer<QIODevice> m_device;
  qint64 m_deviceSize = 0;
  qint64 m_rangeStart = -1;
  qint64 m_rangeEnd = -1;
  QByteArray m_scratch;
};

}  // namespace http_server_core_impl
