#pragma once

#include <QByteArray>

// One record of a byte stream: the signature "QORMADF:", the payload length, a checksum of
// the payload, then the payload. The default frame is the null frame (no frame).
class DataFrame {
 public:
  DataFrame() = default;
  explicit DataFrame(const QByteArray &data);

  bool isNull() const { return m_isNull; }
  QByteArray data() const { return m_data; }
  QByteArray toByteArray() const;

  // Takes at most one frame off the front of the buffer, or returns the null frame. Removes
  // every byte it consumed or discarded; an incomplete frame stays in place, and of a buffer
  // without a signature only the last 7 bytes stay, the only ones that could start one.
  // Payloads longer than maxDataLength are refused.
  static DataFrame readFrom(QByteArray *buffer, int maxDataLength);

 private:
  bool m_isNull = true;
  QByteArray m_data;
};
