/*
 * Builds and reads lists of BER elements kept as one byte array plus the start offset of each
 * element. The adders turn a value into content octets and pass them to addElement(), which
 * appends identifier, length and content; fromByteArray() fills the same two members from received
 * bytes. The readers go through content(), which decodes the element's header afresh from its
 * offset, and most add the identifier check of typedContent(). Offsets and bytes must change
 * together, or the readers would start in the middle of an element.
 */
#include "Asn1ArgList.h"

#include "Asn1Length.h"

namespace {

// Identifier and length octets at data[0..size): the content's offset from data and its length,
// or false when either cannot be read.
bool readHeader(const char *data, qint64 size, Asn1Identifier *identifier, qint64 *headerSize,
                qint64 *contentSize) {
  // The outputs are set only once both reads succeed. For 04 03 61 62 63 the header size is 2 and
  // the content size 3; whether the content really fits is left to the callers.
  int identifierSize = 0;
  const Asn1Identifier read = Asn1Identifier::fromData(data, size, &identifierSize);
  if (read.isNull()) {
    return false;
  }
  const Asn1Length length = Asn1Length::fromData(data + identifierSize, size - identifierSize);
  if (length.isNull()) {
    return false;
  }
  *identifier = read;
  *headerSize = identifierSize + length.encodedSize();
  *contentSize = length.value();
  return true;
}

// 128 is 00 00 00 80 and becomes 00 80, since dropping the second zero would make it negative;
// -128 is FF FF FF 80 and becomes 80.
QByteArray minimalTwosComplement(qint32 value) {
  QByteArray content(4, Qt::Uninitialized);
  for (int i = 0; i < 4; ++i) {
    content[3 - i] = static_cast<char>(static_cast<quint32>(value) >> (8 * i));
  }
  // Drop a leading octet while the next one's top bit still carries the sign.
  qsizetype skip = 0;
  // Stopping at 3 keeps one octet in place, so 0 gives 00 and -1 gives FF.
  while (skip < 3) {
    const quint8 lead = static_cast<quint8>(content[skip]);
    const quint8 next = static_cast<quint8>(content[skip + 1]);
    if ((lead == 0x00 && (next & 0x80) == 0) || (lead == 0xFF && (next & 0x80) != 0)) {
      ++skip;
    } else {
      break;
    }
  }
  return content.mid(skip);
}

}  // namespace

// An identifier that cannot be encoded adds neither an offset nor bytes, so count() stays the
// same. The offset is taken before appending, as it marks the element's first octet.
void Asn1ArgList::addElement(const Asn1Identifier &identifier, const QByteArray &content) {
  const QByteArray identifierOctets = identifier.toByteArray();
  if (identifierOctets.isEmpty()) {
    return;
  }
  m_offsets.append(m_bytes.size());
  m_bytes.append(identifierOctets);
  m_bytes.append(Asn1Length(static_cast<quint32>(content.size())).toByteArray());
  m_bytes.append(content);
}

void Asn1ArgList::addBoolean(bool value) {
  addElement(Asn1Identifier::Boolean, QByteArray(1, value ? '\xFF' : '\x00'));
}

void Asn1ArgList::addInteger(qint32 value) {
  addElement(Asn1Identifier::Integer, minimalTwosComplement(value));
}

void Asn1ArgList::addEnumerated(qint32 value) {
  addElement(Asn1Identifier::Enumerated, minimalTwosComplement(value));
}

// Encoded as 05 00: a length of zero and no content.
void Asn1ArgList::addNull() { addElement(Asn1Identifier::Null, QByteArray()); }

void Asn1ArgList::addOctetString(const QByteArray &value) {
  addElement(Asn1Identifier::OctetString, value);
}

void Asn1ArgList::addOctetString(const QString &value) {
  addElement(Asn1Identifier::OctetString, value.toUtf8());
}

// The inner list is already a run of whole elements, so its bytes serve as the content unchanged;
// an empty list gives 30 00.
void Asn1ArgList::addSequence(const Asn1ArgList &elements) {
  addElement(Asn1Identifier::Sequence, elements.m_bytes);
}

void Asn1ArgList::addSet(const Asn1ArgList &elements) {
  addElement(Asn1Identifier::Set, elements.m_bytes);
}

// Tag 0 gives the identifier octet 2 * 64 + 32 + 0 = 0xA0; the primitive string form below gives
// 0x80.
void Asn1ArgList::addContextSpecific(qint32 tagNumber, const Asn1ArgList &elements) {
  addElement(Asn1Identifier(Asn1Identifier::ContextSpecific, 1, tagNumber), elements.m_bytes);
}

void Asn1ArgList::addContextSpecificString(qint32 tagNumber, const QString &value) {
  addElement(Asn1Identifier(Asn1Identifier::ContextSpecific, 0, tagNumber), value.toUtf8());
}

// Only the outer level is split: 02 01 05 04 00 gives offsets 0 and 3. Damage inside a constructed
// element goes unnoticed here and shows when getList() parses its content.
bool Asn1ArgList::fromByteArray(const QByteArray &bytes, Asn1ArgList *out) {
  const char *data = bytes.constData();
  const qint64 size = bytes.size();
  QList<qint64> offsets;
  for (qint64 at = 0; at < size;) {
    Asn1Identifier identifier;
    qint64 headerSize = 0;
    qint64 contentSize = 0;
    if (!readHeader(data + at, size - at, &identifier, &headerSize, &contentSize)) {
      return false;
    }
    // Each element takes at least two octets, so the offsets never outgrow the input.
    if (contentSize > size - at - headerSize) {
      return false;
    }
    offsets.append(at);
    at += headerSize + contentSize;
  }
  out->m_offsets = std::move(offsets);
  out->m_bytes = bytes;
  return true;
}

// On failure out->identifier may already be set, because the size check comes after the header
// read. The callers therefore pass a local Content and use it only on success.
bool Asn1ArgList::content(qsizetype index, Content *out) const {
  if (index < 0 || index >= m_offsets.size()) {
    return false;
  }
  const qint64 start = m_offsets[index];
  const qint64 available = m_bytes.size() - start;
  qint64 headerSize = 0;
  qint64 contentSize = 0;
  if (!readHeader(m_bytes.constData() + start, available, &out->identifier, &headerSize,
                  &contentSize) ||
      contentSize > available - headerSize) {
    return false;
  }
  out->start = start + headerSize;
  out->size = contentSize;
  return true;
}

// Equality covers the primitive or constructed bit too, so 0x24 does not match the OCTET STRING
// identifier 0x04.
bool Asn1ArgList::typedContent(qsizetype index, const Asn1Identifier &expected,
                               Content *out) const {
  return content(index, out) && out->identifier == expected;
}

bool Asn1ArgList::getElement(qsizetype index, bool whole, QByteArray *out) const {
  Content element;
  if (!content(index, &element)) {
    return false;
  }
  if (whole) {
    *out = m_bytes.mid(m_offsets[index], element.start + element.size - m_offsets[index]);
  } else {
    *out = m_bytes.mid(element.start, element.size);
  }
  return true;
}

Asn1Identifier Asn1ArgList::identifier(qsizetype index) const {
  Content element;
  return content(index, &element) ? element.identifier : Asn1Identifier();
}

// FF 7F starts from FFFFFFFF and ends as FFFFFF7F, which is -129; 00 80 starts from 0 and gives
// 128. Longer forms than needed are accepted up to 4 octets, and the size check guarantees that
// data[0] exists.
bool Asn1ArgList::getNumber(qsizetype index, const Asn1Identifier &expected, qint32 *out) const {
  Content element;
  if (!typedContent(index, expected, &element) || element.size < 1 || element.size > 4) {
    return false;
  }
  const char *data = m_bytes.constData() + element.start;
  // Sign-extend from the first octet, then shift the rest in.
  quint32 value = static_cast<qint8>(data[0]) < 0 ? 0xFFFFFFFFu : 0u;
  for (qint64 i = 0; i < element.size; ++i) {
    value = (value << 8) | static_cast<quint8>(data[i]);
  }
  *out = static_cast<qint32>(value);
  return true;
}

bool Asn1ArgList::getInteger(qsizetype index, qint32 *out) const {
  return getNumber(index, Asn1Identifier::Integer, out);
}

bool Asn1ArgList::getEnumerated(qsizetype index, qint32 *out) const {
  return getNumber(index, Asn1Identifier::Enumerated, out);
}

bool Asn1ArgList::getOctetString(qsizetype index, QByteArray *out) const {
  Content element;
  if (!typedContent(index, Asn1Identifier::OctetString, &element)) {
    return false;
  }
  *out = m_bytes.mid(element.start, element.size);
  return true;
}

// Octets that are not valid UTF-8 do not fail the call; they decode to replacement characters.
bool Asn1ArgList::getOctetString(qsizetype index, QString *out) const {
  Content element;
  if (!typedContent(index, Asn1Identifier::OctetString, &element)) {
    return false;
  }
  *out = QString::fromUtf8(m_bytes.constData() + element.start, element.size);
  return true;
}

// The content is cut out first, so the offsets of the inner list count from its own start. Content
// that does not split into whole elements fails like a wrong identifier.
bool Asn1ArgList::getList(qsizetype index, const Asn1Identifier &expected,
                          Asn1ArgList *out) const {
  Content element;
  return typedContent(index, expected, &element) &&
         fromByteArray(m_bytes.mid(element.start, element.size), out);
}

bool Asn1ArgList::getSequence(qsizetype index, Asn1ArgList *out) const {
  return getList(index, Asn1Identifier::Sequence, out);
}

bool Asn1ArgList::getSet(qsizetype index, Asn1ArgList *out) const {
  return getList(index, Asn1Identifier::Set, out);
}
