#pragma once

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

// One layer of a scalable video frame. The encoded data is implicitly shared, so copies are
// cheap.
class SvcVideoFrameLayer {
 public:
  SvcVideoFrameLayer() = default;
  SvcVideoFrameLayer(const QSize &size, qint32 opaqueValue, const QByteArray &encodedData)
      : m_size(size), m_opaqueValue(opaqueValue), m_encodedData(encodedData) {}

  QSize size() const { return m_size; }
  // Relayed as the sender gave it; the server does not interpret it.
  qint32 opaqueValue() const { return m_opaqueValue; }
  QByteArray encodedData() const { return m_encodedData; }

  bool operator==(const SvcVideoFrameLayer &other) const = default;

 private:
  QSize m_size;
  qint32 m_opaqueValue = 0;
  QByteArray m_encodedData;
};
