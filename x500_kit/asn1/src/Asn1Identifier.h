#pragma once

#include <QByteArray>
#include <QtGlobal>

// The identifier octets of one BER element: tag class, primitive or constructed, tag number.
// Tag numbers up to 127 only (one octet after the first at most); LDAP uses up to 25.
class Asn1Identifier {
 public:
  enum TagClass : qint32 { Universal = 0, Application = 1, ContextSpecific = 2, Private = 3 };

  // The null identifier: what a failed read gives.
  constexpr Asn1Identifier() = default;
  constexpr Asn1Identifier(qint32 tagClass, qint32 constructed, qint32 tagNumber)
      : m_isNull(false), m_tagClass(tagClass), m_constructed(constructed), m_tagNumber(tagNumber) {}

  // The identifiers of the universal types the LDAP messages use.
  static const Asn1Identifier Boolean;
  static const Asn1Identifier Integer;
  static const Asn1Identifier OctetString;
  static const Asn1Identifier Null;
  static const Asn1Identifier Enumerated;
  static const Asn1Identifier Sequence;
  static const Asn1Identifier Set;
  // Sequence already encoded (the one octet 0x30), which message framing writes and looks for.
  static const QByteArray &encodedSequence();

  constexpr bool isNull() const { return m_isNull; }
  constexpr qint32 tagClass() const { return m_tagClass; }
  constexpr qint32 constructed() const { return m_constructed; }
  constexpr qint32 tagNumber() const { return m_tagNumber; }
  // Empty for a null identifier and for tag numbers of 128 and above, which nothing writes.
  QByteArray toByteArray() const;

  // Reads the identifier at data[0..size) and sets *octetCount to the octets it took (1 or 2).
  // Only universal tag 0 (end-of-contents) is refused, and a tag number needing more than one
  // further octet.
  static Asn1Identifier fromData(const char *data, qint64 size, int *octetCount);
  // Reads the identifier at the front of bytes and removes its octets; on failure gives the
  // null identifier and leaves bytes as they were.
  static Asn1Identifier takeFromByteArray(QByteArray &bytes);

  // The null flag takes no part: only class, form and number are compared.
  constexpr bool operator==(const Asn1Identifier &other) const {
    return m_tagClass == other.m_tagClass && m_constructed == other.m_constructed &&
           m_tagNumber == other.m_tagNumber;
  }

 private:
  bool m_isNull = true;
  qint32 m_tagClass = -1;
  qint32 m_constructed = -1;
  qint32 m_tagNumber = 0;
};

inline constexpr Asn1Identifier Asn1Identifier::Boolean{Universal, 0, 1};
inline constexpr Asn1Identifier Asn1Identifier::Integer{Universal, 0, 2};
inline constexpr Asn1Identifier Asn1Identifier::OctetString{Universal, 0, 4};
inline constexpr Asn1Identifier Asn1Identifier::Null{Universal, 0, 5};
inline constexpr Asn1Identifier Asn1Identifier::Enumerated{Universal, 0, 10};
inline constexpr Asn1Identifier Asn1Identifier::Sequence{Universal, 1, 16};
inline constexpr Asn1Identifier Asn1Identifier::Set{Universal, 1, 17};
