#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "Asn1Identifier.h"

// A flat list of whole BER elements: their encodings back to back and where each starts.
// A constructed element's inner elements are not indexed; getSequence and getSet parse them into
// a list of their own. Writers build requests with the adders; readers take a received
// list element by element and never trust a length that the bytes do not hold.
class Asn1ArgList {
 public:
  Asn1ArgList() = default;

  qsizetype count() const { return m_offsets.size(); }
  // The encodings of all elements, back to back.
  const QByteArray &toByteArray() const { return m_bytes; }

  void addBoolean(bool value);
  // The shortest two's-complement content, 1 to 4 octets.
  void addInteger(qint32 value);
  void addEnumerated(qint32 value);
  void addNull();
  void addOctetString(const QByteArray &value);
  // The UTF-8 form; the length counts its octets.
  void addOctetString(const QString &value);
  void addSequence(const Asn1ArgList &elements);
  void addSet(const Asn1ArgList &elements);
  // Context-specific, constructed [tagNumber]. Tag numbers outside 0..127 add nothing.
  void addContextSpecific(qint32 tagNumber, const Asn1ArgList &elements);
  // Context-specific, primitive [tagNumber] holding the UTF-8 form of the text. Tag numbers
  // outside 0..127 add nothing.
  void addContextSpecificString(qint32 tagNumber, const QString &value);
  // One element of any identifier with the given content octets.
  void addElement(const Asn1Identifier &identifier, const QByteArray &content);

  // Splits bytes into whole elements. Fails, leaving *out unchanged, when an identifier or a
  // length cannot be read or an element runs past the end; an empty array is an empty list.
  static bool fromByteArray(const QByteArray &bytes, Asn1ArgList *out);

  // The typed readers give false, leaving the out argument unchanged, for an index out of range,
  // an unreadable identifier or length, or an identifier other than the expected one.
  // With whole set, the element's complete octets; otherwise its content octets.
  bool getElement(qsizetype index, bool whole, QByteArray *out) const;
  // The identifier of element index; null when out of range.
  Asn1Identifier identifier(qsizetype index) const;
  // 1 to 4 content octets, big-endian two's complement.
  bool getInteger(qsizetype index, qint32 *out) const;
  bool getEnumerated(qsizetype index, qint32 *out) const;
  // Primitive OCTET STRING only; a constructed one is refused.
  bool getOctetString(qsizetype index, QByteArray *out) const;
  // The content decoded from UTF-8.
  bool getOctetString(qsizetype index, QString *out) const;
  bool getSequence(qsizetype index, Asn1ArgList *out) const;
  bool getSet(qsizetype index, Asn1ArgList *out) const;

  bool operator==(const Asn1ArgList &other) const = default;

 private:
  struct Content {
    Asn1Identifier identifier;
    qint64 start = 0;
    qint64 size = 0;
  };
  // Identifier and content bounds of element index, checked against the bytes.
  bool content(qsizetype index, Content *out) const;
  bool typedContent(qsizetype index, const Asn1Identifier &expected, Content *out) const;
  bool getNumber(qsizetype index, const Asn1Identifier &expected, qint32 *out) const;
  bool getList(qsizetype index, const Asn1Identifier &expected, Asn1ArgList *out) const;

  QList<qint64> m_offsets;
  QByteArray m_bytes;
};
