/*
 * Converts element lengths to and from their BER octets. The octet count is kept beside the value,
 * so a length read in a longer form than needed is written back the same way.
 */
#include "Asn1Length.h"

#include <QDebug>

Asn1Length::Asn1Length(quint32 value) : m_isNull(false), m_value(value) {
  if (value <= 127) {
    m_lengthOctetCount = 0;
  } else if (value <= 0xFF) {
    m_lengthOctetCount = 1;
  } else if (value <= 0xFFFF) {
    m_lengthOctetCount = 2;
  } else {
    // 65536 would fit in three octets but is written as 84 00 01 00 00.
    m_lengthOctetCount = 4;
  }
}

Asn1Length Asn1Length::fromData(const char *data, qint64 size) {
  if (size < 1) {
    return Asn1Length();
  }
  const quint8 first = static_cast<quint8>(data[0]);
  if (first < 0x80) {
    return Asn1Length(0, first);
  }
  const int count = first & 0x7F;
  // Checked before the count itself, so a truncated 85 is refused without the log line.
  if (size < count + 1) {
    return Asn1Length();
  }
  if (count == 0 || count > 4) {
    qCritical() << "Unsupported Length octets number: " << count;
    return Asn1Length();
  }
  quint32 value = 0;
  for (int i = 1; i <= count; ++i) {
    value = (value << 8) | static_cast<quint8>(data[i]);
  }
  return Asn1Length(count, value);
}

Asn1Length Asn1Length::fromByteArray(const QByteArray &bytes) {
  return fromData(bytes.constData(), bytes.size());
}

Asn1Length Asn1Length::takeFromByteArray(QByteArray &bytes) {
  const Asn1Length length = fromByteArray(bytes);
  if (!length.isNull()) {
    bytes.remove(0, length.encodedSize());
  }
  return length;
}

QByteArray Asn1Length::toByteArray() const {
  if (m_isNull) {
    return QByteArray();
  }
  if (m_lengthOctetCount == 0) {
    return QByteArray(1, static_cast<char>(m_value));
  }
  QByteArray octets(1 + m_lengthOctetCount, Qt::Uninitialized);
  octets[0] = static_cast<char>(0x80 | m_lengthOctetCount);
  for (int i = 0; i < m_lengthOctetCount; ++i) {
    // Fills from the back, low octet first: 300 is 0x012C and gives 82 01 2C.
    octets[m_lengthOctetCount - i] = static_cast<char>(m_value >> (8 * i));
  }
  return octets;
}
