#pragma once

#include <QByteArray>
#include <QtGlobal>

// The length octets of one BER element, definite form only.
class Asn1Length {
 public:
  // The null length: what a failed read gives.
  constexpr Asn1Length() = default;
  // The fewest length octets this library writes: short form up to 127, then 1, 2 or 4
  // octets after 0x81, 0x82 or 0x84 (never 3, never the indefinite form).
  explicit Asn1Length(quint32 value);

  constexpr bool isNull() const { return m_isNull; }
  // Octets after the first length octet: 0 (short form) to 4; -1 when null.
  constexpr qint32 lengthOctetCount() const { return m_lengthOctetCount; }
  // All the length octets: 1 + lengthOctetCount(); 0 when null.
  constexpr int encodedSize() const { return m_isNull ? 0 : 1 + m_lengthOctetCount; }
  constexpr quint32 value() const { return m_value; }

  // Reads the length at data[0..size). Fewer octets than the first one announces are refused
  // without a line (more may arrive). A long form of 1 to 4 octets is read, with more octets
  // than needed kept as they came; the indefinite form and 5 or more octets are refused after
  // the Critical line "Unsupported Length octets number: <n>".
  static Asn1Length fromData(const char *data, qint64 size);
  static Asn1Length fromByteArray(const QByteArray &bytes);
  // The same read; on success the length octets are removed from the front of bytes.
  static Asn1Length takeFromByteArray(QByteArray &bytes);

  // Empty for a null length.
  QByteArray toByteArray() const;

  constexpr bool operator==(const Asn1Length &other) const = default;

 private:
  constexpr Asn1Length(qint32 lengthOctetCount, quint32 value)
      : m_isNull(false), m_lengthOctetCount(lengthOctetCount), m_value(value) {}

  bool m_isNull = true;
  qint32 m_lengthOctetCount = -1;
  quint32 m_value = 0;
};
