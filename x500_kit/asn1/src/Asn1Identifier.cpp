/*
 * Converts between an identifier's three fields and its one or two BER octets. Reading works on
 * raw data and reports how many octets it used, which takeFromByteArray() then removes.
 */
#include "Asn1Identifier.h"

const QByteArray &Asn1Identifier::encodedSequence() {
  static const QByteArray octet(1, '\x30');
  return octet;
}

QByteArray Asn1Identifier::toByteArray() const {
  if (m_isNull || m_tagNumber < 0 || m_tagNumber > 127) {
    return QByteArray();
  }
  // The class fills the top two bits and the form the next one: SEQUENCE is 0 * 64 + 1 * 32 + 16 =
  // 0x30.
  const int first = m_tagClass * 64 + m_constructed * 32;
  if (m_tagNumber <= 30) {
    return QByteArray(1, static_cast<char>(first + m_tagNumber));
  }
  // Low bits of 0x1F announce that the number follows: context-specific primitive 100 becomes 9F
  // 64.
  QByteArray octets(2, Qt::Uninitialized);
  octets[0] = static_cast<char>(first + 0x1F);
  octets[1] = static_cast<char>(m_tagNumber);
  return octets;
}

Asn1Identifier Asn1Identifier::fromData(const char *data, qint64 size, int *octetCount) {
  if (size < 1) {
    return Asn1Identifier();
  }
  const quint8 first = static_cast<quint8>(data[0]);
  const qint32 tagClass = first >> 6;
  const qint32 constructed = (first >> 5) & 1;
  qint32 tagNumber = first & 0x1F;
  int octets = 1;
  if (tagNumber == 0x1F) {
    // A set top bit would mean that the number continues in a further octet.
    if (size < 2 || (static_cast<quint8>(data[1]) & 0x80) != 0) {
      return Asn1Identifier();
    }
    tagNumber = static_cast<quint8>(data[1]);
    octets = 2;
  }
  if (tagClass == Universal && tagNumber == 0) {
    return Asn1Identifier();
  }
  *octetCount = octets;
  return Asn1Identifier(tagClass, constructed, tagNumber);
}

Asn1Identifier Asn1Identifier::takeFromByteArray(QByteArray &bytes) {
  int octets = 0;
  const Asn1Identifier identifier = fromData(bytes.constData(), bytes.size(), &octets);
  if (!identifier.isNull()) {
    bytes.remove(0, octets);
  }
  return identifier;
}
