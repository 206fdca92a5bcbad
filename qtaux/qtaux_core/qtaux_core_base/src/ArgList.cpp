/*
 * Encodes typed values into one byte string, checks such bytes when they come in, reads items back
 * by index and type, and prints them for logs. The writers append a tag and payload to m_bytes and
 * the item's start to m_offsets, so the two members must change together. fromByteArray builds the
 * same index from given bytes through checkEncoding, which steps from item to item with itemEnd.
 * Because that check runs before the bytes enter a list, payloadOf tests just index and tag, and
 * the readPayload overloads read without bounds checks.
 */
#include "ArgList.h"

#include "LoggedText.h"

#include <vector>

#include "ArgType.h"
#include "GeneralNumberFormat.h"
#include "impl/ArgEncoding.h"
#include "impl/LittleEndian.h"

using qtaux_core_base_impl::appendLittleEndian;
using qtaux_core_base_impl::checkEncoding;
using qtaux_core_base_impl::elementWidth;
using qtaux_core_base_impl::itemEnd;
using qtaux_core_base_impl::kLengthHeaderSize;
using qtaux_core_base_impl::lengthPrefixedBytes;
using qtaux_core_base_impl::readLittleEndian;
using qtaux_core_base_impl::readPayload;

namespace qtaux_core_base_impl {

// Bytes per counted element, for tags whose payload is a length field followed by equal-sized
// elements. String has width 1 because its length field counts UTF-8 bytes, not characters.
// StringList and ArgList give 0 like the scalars, so itemEnd must treat both separately.
int elementWidth(qint8 tag) {
  switch (tag) {
    case ArgType::Int8List:
    case ArgType::UInt8List:
    case ArgType::ByteArray:
    case ArgType::String:
      return 1;
    case ArgType::Int16List:
    case ArgType::UInt16List:
      return 2;
    case ArgType::Int32List:
    case ArgType::UInt32List:
    case ArgType::FloatList:
      return 4;
    case ArgType::Int64List:
    case ArgType::UInt64List:
    case ArgType::DoubleList:
      return 8;
    default:
      return 0;
  }
}

// Returns the offset just past the item at p, or -1 when the tag is not handled here or the item
// would run past limit. The caller must make sure that p is below limit, since the tag is read
// before any check. Positions are qint64 so that a large 32-bit length times its element width
// cannot overflow. The content of an ArgList is not looked at; checkEncoding steps into it.
qint64 itemEnd(const char *data, qint64 p, qint64 limit) {
  const qint8 tag = static_cast<qint8>(data[p]);
  qint64 end = -1;
  switch (ArgType::fromInt(tag).value()) {
    case ArgType::Bool:
    case ArgType::Int8:
    case ArgType::UInt8:
      // A fixed-size item is one tag byte plus its payload, so a one-byte value ends at p + 2 and
      // a Rect, with four 32-bit fields, at p + 17. Whether those bytes are present is tested
      // once, at the final return.
      end = p + 2;
      break;
    case ArgType::Int16:
    case ArgType::UInt16:
      end = p + 3;
      break;
    case ArgType::Int32:
    case ArgType::UInt32:
    case ArgType::Float:
      end = p + 5;
      break;
    case ArgType::Int64:
    case ArgType::UInt64:
    case ArgType::Double:
    case ArgType::Point:
    case ArgType::Size:
      end = p + 9;
      break;
    case ArgType::Rect:
      end = p + 17;
      break;
    case ArgType::Int8List:
    case ArgType::UInt8List:
    case ArgType::Int16List:
    case ArgType::UInt16List:
    case ArgType::Int32List:
    case ArgType::UInt32List:
    case ArgType::Int64List:
    case ArgType::UInt64List:
    case ArgType::FloatList:
    case ArgType::DoubleList:
    case ArgType::ByteArray:
    case ArgType::String:
    case ArgType::ArgList: {
      if (p + kLengthHeaderSize > limit) {
        return -1;
      }
      const qint64 length = readLittleEndian<qint32>(data + p + 1);
      if (length < 0) {
        return -1;
      }
      // The length field of an ArgList counts bytes, hence width 1. For an Int16List at p = 10
      // with length 3 the width is 2 and end is 10 + 5 + 3 * 2 = 21.
      const int width = tag == ArgType::ArgList ? 1 : elementWidth(tag);
      end = p + kLengthHeaderSize + length * width;
      break;
    }
    case ArgType::StringList: {
      if (p + kLengthHeaderSize > limit) {
        return -1;
      }
      const qint32 count = readLittleEndian<qint32>(data + p + 1);
      qint64 q = p + kLengthHeaderSize;
      for (qint32 i = 0; i < count; ++i) {
        // Also catches a preceding string whose length carried q past limit; for the last string
        // the final return does that. Every string takes at least four bytes, so a huge count
        // stops here once the bytes run out instead of looping on.
        if (q + 4 > limit) {
          return -1;
        }
        const qint64 length = readLittleEndian<qint32>(data + q);
        if (length < 0) {
          return -1;
        }
        q += 4 + length;
      }
      end = q;
      break;
    }
    default:
      return -1;
  }
  return end > limit ? -1 : end;
}

// Returns the number of top-level items of a valid encoding, or -1. Empty input is valid and gives
// 0. If offsets is given, it receives the start of each top-level item; nested items are checked
// but neither counted nor recorded. A failure can leave offsets partly filled, which is why
// fromByteArray passes a local list.
qint64 checkEncoding(const char *data, qint64 size, QList<qint64> *offsets) {
  qint64 count = 0;
  // Ends of the nested lists being checked, innermost last. Nested bytes are checked in the
  // same pass as the outer ones, so depth costs heap, not stack.
  std::vector<qint64> outerLimits;
  qint64 limit = size;
  qint64 p = 0;
  for (;;) {
    // Equality is enough, because itemEnd returns no end beyond limit. At the end of a nested list
    // p already stands where the outer list continues, so restoring the limit is all that is
    // needed. Lists that end at the same byte are closed one per pass.
    if (p == limit) {
      if (outerLimits.empty()) {
        break;
      }
      limit = outerLimits.back();
      outerLimits.pop_back();
      continue;
    }
    const qint64 end = itemEnd(data, p, limit);
    if (end < 0) {
      return -1;
    }
    if (outerLimits.empty()) {
      ++count;
      if (offsets != nullptr) {
        offsets->append(p);
      }
    }
    // Step into a nested list instead of over it: its content starts after the tag and length
    // field, and its end becomes the new limit. An empty one has p == limit at once and is closed
    // in the next pass.
    if (data[p] == ArgType::ArgList) {
      outerLimits.push_back(limit);
      limit = end;
      p += kLengthHeaderSize;
    } else {
      p = end;
    }
  }
  return count;
}

}  // namespace qtaux_core_base_impl

namespace {

// Up to 7 elements are printed in full; from 8 on, just the first and last 3. The maximum must
// stay at least twice the edge, or the two ends could overlap.
constexpr int kMaxPrintedListElements = 7;
constexpr int kPrintedListEdge = 3;

QString numberText(qint64 value) {
  return QString::number(value);
}

// Text of element i of a number list whose elements start at data.
QString elementText(qint8 listTag, const char *data, qint64 i) {
  switch (listTag) {
    case ArgType::Int8List:
    case ArgType::ByteArray:
      // Bytes are shown as signed numbers, so 0xFF in a ByteArray prints as -1.
      return numberText(static_cast<qint8>(data[i]));
    case ArgType::UInt8List:
      return numberText(static_cast<quint8>(data[i]));
    case ArgType::Int16List:
      return numberText(readLittleEndian<qint16>(data + i * 2));
    case ArgType::UInt16List:
      return numberText(readLittleEndian<quint16>(data + i * 2));
    case ArgType::Int32List:
      return numberText(readLittleEndian<qint32>(data + i * 4));
    case ArgType::UInt32List:
      return numberText(readLittleEndian<quint32>(data + i * 4));
    case ArgType::Int64List:
      return numberText(readLittleEndian<qint64>(data + i * 8));
    case ArgType::UInt64List:
      // numberText takes a qint64, in which a value of 2^63 or more would turn negative, so the
      // unsigned overload is called directly.
      return QString::number(readLittleEndian<quint64>(data + i * 8));
    case ArgType::FloatList:
      return generalNumberText(readLittleEndian<float>(data + i * 4));
    case ArgType::DoubleList:
      return generalNumberText(readLittleEndian<double>(data + i * 8));
    default:
      return QString();
  }
}

// Here item points at the tag byte, not at the payload. For the elements 0 to 7 the count is 8,
// above the maximum, so the text after the type name is (8)[0, 1, 2 .. 5, 6, 7].
void appendListText(QString &text, qint8 tag, const char *item) {
  const qint64 count = readLittleEndian<qint32>(item + 1);
  const char *elements = item + kLengthHeaderSize;
  text += tag == ArgType::ByteArray ? QStringLiteral("ByteArray") : ArgType::fromInt(tag).name();
  text += QLatin1Char('(') + numberText(count) + QLatin1StringView(")[");
  auto appendRange = [&](qint64 from, qint64 to) {
    for (qint64 i = from; i < to; ++i) {
      // Compared with from rather than 0, so that the second range does not put a comma right
      // after the dots.
      if (i > from) {
        text += QLatin1StringView(", ");
      }
      text += elementText(tag, elements, i);
    }
  };
  if (count <= kMaxPrintedListElements) {
    appendRange(0, count);
  } else {
    appendRange(0, kPrintedListEdge);
    text += QLatin1StringView(" .. ");
    appendRange(count - kPrintedListEdge, count);
  }
  text += QLatin1Char(']');
}

// Text of one item that is not a nested list.
void appendItemText(QString &text, const char *item, bool masked) {
  const qint8 tag = static_cast<qint8>(item[0]);
  const ArgType type = ArgType::fromInt(tag);
  const char *payload = item + 1;
  auto byteLength = [&](const char *lengthField) {
    return QLatin1Char('(') + numberText(readLittleEndian<qint32>(lengthField)) + QLatin1Char(')');
  };
  // Masking comes before the switch, so the cases that print content are not reached for these two
  // types. The number shown is the UTF-8 byte count: a three-letter word with one two-byte letter
  // prints as String(4).
  if (masked && (type == ArgType::String || type == ArgType::ByteArray)) {
    text += type == ArgType::String ? QLatin1StringView("String") : QLatin1StringView("ByteArray");
    text += byteLength(payload);
    return;
  }
  auto scalar = [&](const QString &value) {
    text += type.name() + QLatin1Char(':') + value;
  };
  auto int32At = [&](int field) { return readLittleEndian<qint32>(payload + field * 4); };
  switch (type.value()) {
    case ArgType::Bool:
      scalar(payload[0] != 0 ? QStringLiteral("true") : QStringLiteral("false"));
      return;
    case ArgType::Int8:
      scalar(numberText(static_cast<qint8>(payload[0])));
      return;
    case ArgType::UInt8:
      scalar(numberText(static_cast<quint8>(payload[0])));
      return;
    case ArgType::Int16:
      scalar(numberText(readLittleEndian<qint16>(payload)));
      return;
    case ArgType::UInt16:
      scalar(numberText(readLittleEndian<quint16>(payload)));
      return;
    case ArgType::Int32:
      scalar(numberText(readLittleEndian<qint32>(payload)));
      return;
    case ArgType::UInt32:
      scalar(numberText(readLittleEndian<quint32>(payload)));
      return;
    case ArgType::Int64:
      scalar(numberText(readLittleEndian<qint64>(payload)));
      return;
    case ArgType::UInt64:
      scalar(QString::number(readLittleEndian<quint64>(payload)));
      return;
    case ArgType::Float:
      scalar(generalNumberText(readLittleEndian<float>(payload)));
      return;
    case ArgType::Double:
      scalar(generalNumberText(readLittleEndian<double>(payload)));
      return;
    case ArgType::String:
      text += QLatin1StringView("String[") +
              QString::fromUtf8(payload + 4, readLittleEndian<qint32>(payload)) + QLatin1Char(']');
      return;
    case ArgType::StringList: {
      text += QLatin1StringView("StringList[");
      const qint32 count = readLittleEndian<qint32>(payload);
      const char *q = payload + 4;
      for (qint32 i = 0; i < count; ++i) {
        const qint32 length = readLittleEndian<qint32>(q);
        if (i > 0) {
          text += QLatin1StringView(", ");
        }
        // The test at the top covers single items only, so the texts of a StringList are masked
        // one by one here; how many there are stays visible.
        if (masked) {
          text += QLatin1StringView("String") + byteLength(q);
        } else {
          text += QString::fromUtf8(q + 4, length);
        }
        q += 4 + length;
      }
      text += QLatin1Char(']');
      return;
    }
    case ArgType::Point:
      text += QStringLiteral("Point[%1, %2]").arg(int32At(0)).arg(int32At(1));
      return;
    case ArgType::Size:
      text += QStringLiteral("Size[%1, %2]").arg(int32At(0)).arg(int32At(1));
      return;
    case ArgType::Rect:
      text += QStringLiteral("Rect[%1, %2, %3x%4]")
                  .arg(int32At(0))
                  .arg(int32At(1))
                  .arg(int32At(2))
                  .arg(int32At(3));
      return;
    default:
      // An unmasked ByteArray arrives here too, having element width 1. String also has a positive
      // width but has returned above.
      if (elementWidth(tag) > 0) {
        appendListText(text, tag, item);
      }
      return;
  }
}

// The length field holds the number of elements, not bytes, which is why itemEnd multiplies it by
// the element width. The order of count first, then elements, is what readNumberList expects.
template <typename T>
void appendNumberList(QByteArray &bytes, const QList<T> &values) {
  appendLittleEndian(bytes, static_cast<qint32>(values.size()));
  for (T value : values) {
    appendLittleEndian(bytes, value);
  }
}

template <typename T>
void readNumberList(const char *payload, QList<T> *out) {
  const qint32 count = readLittleEndian<qint32>(payload);
  const char *elements = payload + 4;
  out->resize(count);
  // The index is widened before the multiplication: element 300,000,000 of a qint64 list starts at
  // byte 2,400,000,000, which a 32-bit int cannot hold.
  for (qint32 i = 0; i < count; ++i) {
    (*out)[i] = readLittleEndian<T>(elements + qint64(i) * qint64(sizeof(T)));
  }
}

}  // namespace

// The offset is taken before the tag is appended because it must name the tag byte. A writer calls
// this once per item and then appends a payload of exactly the size itemEnd computes for that tag;
// otherwise later parsing of the bytes would lose step.
void ArgList::beginItem(qint8 tag) {
  m_offsets.append(m_bytes.size());
  m_bytes.append(static_cast<char>(tag));
}

void ArgList::addBool(bool value) {
  beginItem(ArgType::Bool);
  m_bytes.append(value ? char(1) : char(0));
}

void ArgList::addInt8(qint8 value) {
  beginItem(ArgType::Int8);
  m_bytes.append(static_cast<char>(value));
}

void ArgList::addInt16(qint16 value) {
  beginItem(ArgType::Int16);
  appendLittleEndian(m_bytes, value);
}

void ArgList::addUInt16(quint16 value) {
  beginItem(ArgType::UInt16);
  appendLittleEndian(m_bytes, value);
}

void ArgList::addInt32(qint32 value) {
  beginItem(ArgType::Int32);
  appendLittleEndian(m_bytes, value);
}

void ArgList::addUInt32(quint32 value) {
  beginItem(ArgType::UInt32);
  appendLittleEndian(m_bytes, value);
}

void ArgList::addInt64(qint64 value) {
  beginItem(ArgType::Int64);
  appendLittleEndian(m_bytes, value);
}

void ArgList::addDouble(double value) {
  beginItem(ArgType::Double);
  appendLittleEndian(m_bytes, value);
}

void ArgList::addInt8List(const QList<qint8> &value) {
  beginItem(ArgType::Int8List);
  appendLittleEndian(m_bytes, static_cast<qint32>(value.size()));
  // Single bytes have no byte order, so the elements are copied as one block. The result is the
  // same as from appendNumberList.
  m_bytes.append(reinterpret_cast<const char *>(value.constData()), value.size());
}

void ArgList::addInt16List(const QList<qint16> &value) {
  beginItem(ArgType::Int16List);
  appendNumberList(m_bytes, value);
}

void ArgList::addInt64List(const QList<qint64> &value) {
  beginItem(ArgType::Int64List);
  appendNumberList(m_bytes, value);
}

void ArgList::addArgList(const ArgList &value) {
  // A shared copy taken first, so that adding a list to itself nests its earlier content.
  const QByteArray nested = value.m_bytes;
  // A nested list and a ByteArray have the same layout, a byte length and then the bytes. So the
  // buffer handling there is reused, and afterwards the tag of the item just added is overwritten
  // through its recorded offset.
  addByteArray(nested);
  m_bytes[m_offsets.last()] = static_cast<char>(ArgType::ArgList);
}

void ArgList::addByteArray(const QByteArray &value) {
  const qint32 length = static_cast<qint32>(value.size());
  // An item at least as large as the list so far gets a buffer of the exact size, not one
  // doubled up to the next power of two; taking turns with smaller items stays linear.
  const qsizetype needed = m_bytes.size() + kLengthHeaderSize + value.size();
  // With 10 bytes in the list and a value of 1000, needed is 10 + 5 + 1000 = 1015, which is
  // reserved if the capacity is lower. Smaller values are left to the normal growth of append.
  if (value.size() >= m_bytes.size() && needed > m_bytes.capacity()) {
    m_bytes.reserve(needed);
  }
  beginItem(ArgType::ByteArray);
  appendLittleEndian(m_bytes, length);
  m_bytes.append(value);
}

// The length field counts the UTF-8 bytes. A null and an empty string both encode as length 0, so
// the difference between them is lost.
void ArgList::addString(const QString &value) {
  addByteArray(value.toUtf8());
  m_bytes[m_offsets.last()] = static_cast<char>(ArgType::String);
}

void ArgList::addStringList(const QStringList &value) {
  beginItem(ArgType::StringList);
  appendLittleEndian(m_bytes, static_cast<qint32>(value.size()));
  for (const QString &string : value) {
    // Converted before anything is written, since the byte length has to precede the text and can
    // differ from the number of characters.
    const QByteArray utf8 = string.toUtf8();
    appendLittleEndian(m_bytes, static_cast<qint32>(utf8.size()));
    m_bytes.append(utf8);
  }
}

void ArgList::addSize(const QSize &value) {
  beginItem(ArgType::Size);
  appendLittleEndian(m_bytes, static_cast<qint32>(value.width()));
  appendLittleEndian(m_bytes, static_cast<qint32>(value.height()));
}

bool ArgList::fromByteArray(const QByteArray &bytes, ArgList *out) {
  QList<qint64> offsets;
  if (checkEncoding(bytes.constData(), bytes.size(), &offsets) < 0) {
    return false;
  }
  out->m_offsets = std::move(offsets);
  out->m_bytes = bytes;
  return true;
}

// The payload follows the tag byte, so a valid result is at least 1 and cannot be confused with
// -1. Types are not converted: an Int32 item asked for as Int64 gives -1.
qint64 ArgList::payloadOf(qsizetype index, qint8 tag) const {
  if (index < 0 || index >= m_offsets.size()) {
    return -1;
  }
  const qint64 offset = m_offsets.at(index);
  return m_bytes.at(offset) == tag ? offset + 1 : -1;
}

namespace qtaux_core_base_impl {

// For all these overloads, payload must point just past the tag of a checked item of the matching
// type, since they read without a limit. For a bool any nonzero byte counts as true, although
// addBool writes 1.
void readPayload(const char *payload, bool *out) {
  *out = payload[0] != 0;
}

void readPayload(const char *payload, qint8 *out) {
  *out = static_cast<qint8>(payload[0]);
}

void readPayload(const char *payload, qint16 *out) {
  *out = readLittleEndian<qint16>(payload);
}

void readPayload(const char *payload, quint16 *out) {
  *out = readLittleEndian<quint16>(payload);
}

void readPayload(const char *payload, qint32 *out) {
  *out = readLittleEndian<qint32>(payload);
}

void readPayload(const char *payload, quint32 *out) {
  *out = readLittleEndian<quint32>(payload);
}

void readPayload(const char *payload, qint64 *out) {
  *out = readLittleEndian<qint64>(payload);
}

void readPayload(const char *payload, double *out) {
  *out = readLittleEndian<double>(payload);
}

void readPayload(const char *payload, QList<qint8> *out) {
  readNumberList(payload, out);
}

void readPayload(const char *payload, QList<qint16> *out) {
  readNumberList(payload, out);
}

void readPayload(const char *payload, QList<quint16> *out) {
  readNumberList(payload, out);
}

void readPayload(const char *payload, QList<qint64> *out) {
  readNumberList(payload, out);
}

// Here payload is the offset of the length field within bytes. Take 105 bytes whose item has its
// length field at 1 and a length of 100: start is 5, 5 + 100 reaches the end, and the block is
// shared if its capacity is at most 200. A 40-byte item at the end of the same bytes is copied, as
// 80 is below the capacity.
QByteArray lengthPrefixedBytes(const QByteArray &bytes, qint64 payload) {
  const qint64 start = payload + 4;
  const qint64 length = readLittleEndian<qint32>(bytes.constData() + payload);
  QByteArray shared = bytes;
  QByteArray::DataPointer &d = shared.data_ptr();
  // A share keeps the whole block alive, so only an item that is most of it is shared, and only
  // one that ends where the bytes do: the byte behind it is then the block's own '\0', which
  // every QByteArray that owns its data has. Raw data is copied, so the item owns its bytes.
  if (!d.isMutable() || start + length != bytes.size() || 2 * length < d.allocatedCapacity()) {
    return QByteArray(bytes.constData() + start, length);
  }
  // This moves the view of the local copy alone. data_ptr() does not detach, so the block stays
  // shared and the source array still sees all of its bytes.
  d.ptr += start;
  d.size = length;
  return shared;
}

void readPayload(const char *payload, QString *out) {
  *out = QString::fromUtf8(payload + 4, readLittleEndian<qint32>(payload));
}

// Each string is a four-byte length and that many bytes, so the start of the next one is known
// only after the current length has been read. Clearing first keeps earlier content of *out from
// being mixed in.
void readPayload(const char *payload, QStringList *out) {
  out->clear();
  const qint32 count = readLittleEndian<qint32>(payload);
  const char *q = payload + 4;
  for (qint32 i = 0; i < count; ++i) {
    const qint32 length = readLittleEndian<qint32>(q);
    out->append(QString::fromUtf8(q + 4, length));
    q += 4 + length;
  }
}

void readPayload(const char *payload, QSize *out) {
  *out = QSize(readLittleEndian<qint32>(payload), readLittleEndian<qint32>(payload + 4));
}

}  // namespace qtaux_core_base_impl

// The type of out selects the readPayload overload while tag selects the accepted item, so a
// getter must pass a matching pair. An Int8 tag with a qint64 target, for example, would read
// eight bytes where the item has one.
template <typename T>
bool ArgList::get(qsizetype index, qint8 tag, T *out) const {
  const qint64 payload = payloadOf(index, tag);
  if (payload < 0) {
    return false;
  }
  readPayload(m_bytes.constData() + payload, out);
  return true;
}

bool ArgList::getBool(qsizetype index, bool *out) const {
  return get(index, ArgType::Bool, out);
}

bool ArgList::getInt8(qsizetype index, qint8 *out) const {
  return get(index, ArgType::Int8, out);
}

bool ArgList::getInt16(qsizetype index, qint16 *out) const {
  return get(index, ArgType::Int16, out);
}

bool ArgList::getUInt16(qsizetype index, quint16 *out) const {
  return get(index, ArgType::UInt16, out);
}

bool ArgList::getInt32(qsizetype index, qint32 *out) const {
  return get(index, ArgType::Int32, out);
}

bool ArgList::getUInt32(qsizetype index, quint32 *out) const {
  return get(index, ArgType::UInt32, out);
}

bool ArgList::getInt64(qsizetype index, qint64 *out) const {
  return get(index, ArgType::Int64, out);
}

bool ArgList::getDouble(qsizetype index, double *out) const {
  return get(index, ArgType::Double, out);
}

bool ArgList::getInt8List(qsizetype index, QList<qint8> *out) const {
  return get(index, ArgType::Int8List, out);
}

bool ArgList::getInt16List(qsizetype index, QList<qint16> *out) const {
  return get(index, ArgType::Int16List, out);
}

bool ArgList::getUInt16List(qsizetype index, QList<quint16> *out) const {
  return get(index, ArgType::UInt16List, out);
}

bool ArgList::getInt64List(qsizetype index, QList<qint64> *out) const {
  return get(index, ArgType::Int64List, out);
}

// The nested bytes are checked and indexed again, because the outer index holds no nested offsets
// and the new list needs offsets from its own start. That makes the call linear in the nested
// size. The bytes are extracted before *out changes, so out may point to this list itself.
bool ArgList::getArgList(qsizetype index, ArgList *out) const {
  const qint64 payload = payloadOf(index, ArgType::ArgList);
  return payload >= 0 && fromByteArray(lengthPrefixedBytes(m_bytes, payload), out);
}

// Does not use get(), which hands over a bare pointer: sharing the block needs the QByteArray
// itself and an offset into it.
bool ArgList::getByteArray(qsizetype index, QByteArray *out) const {
  const qint64 payload = payloadOf(index, ArgType::ByteArray);
  if (payload < 0) {
    return false;
  }
  *out = lengthPrefixedBytes(m_bytes, payload);
  return true;
}

bool ArgList::getString(qsizetype index, QString *out) const {
  return get(index, ArgType::String, out);
}

bool ArgList::getStringList(qsizetype index, QStringList *out) const {
  return get(index, ArgType::StringList, out);
}

bool ArgList::getSize(qsizetype index, QSize *out) const {
  return get(index, ArgType::Size, out);
}

bool ArgList::removeAt(qsizetype index) {
  if (index < 0 || index >= m_offsets.size()) {
    return false;
  }
  const qint64 start = m_offsets.at(index);
  // Items lie back to back, so one ends where the next starts and the last ends with the bytes.
  // With offsets 0, 5, 8 and 13 bytes, removing index 1 gives length 8 - 5 = 3, and the offsets
  // become 0 and 5.
  const qint64 end = index + 1 < m_offsets.size() ? m_offsets.at(index + 1) : m_bytes.size();
  const qint64 length = end - start;
  m_offsets.removeAt(index);
  for (qsizetype i = index; i < m_offsets.size(); ++i) {
    m_offsets[i] -= length;
  }
  m_bytes.remove(start, length);
  return true;
}

bool ArgList::removeLast() {
  // For an empty list the index is -1, which removeAt rejects with false.
  return removeAt(m_offsets.size() - 1);
}

void ArgList::clear() {
  m_offsets.clear();
  m_bytes.clear();
}

QString ArgList::toString() const { return text(false); }

QString ArgList::toMaskedString() const { return text(true); }

// Walks the bytes as checkEncoding does, but writes brackets on entering and leaving a list. An
// empty nested list followed by an Int32 of 5 gives ArgList[ArgList[], Int32:5].
QString ArgList::text(bool masked) const {
  const char *data = m_bytes.constData();
  QString text = QStringLiteral("ArgList[");
  // Ends of the enclosing lists of the nested list being printed, innermost last.
  std::vector<qint64> outerLimits;
  qint64 limit = m_bytes.size();
  qint64 p = 0;
  bool firstItem = true;
  for (;;) {
    if (p >= limit) {
      text += QLatin1Char(']');
      if (outerLimits.empty()) {
        break;
      }
      limit = outerLimits.back();
      outerLimits.pop_back();
      // The list just closed was itself an item of the outer one, so whatever follows it needs a
      // comma.
      firstItem = false;
      continue;
    }
    const qint64 end = itemEnd(data, p, limit);
    if (end < 0) {
      // Not reachable for a list built by the writers or the parser; close what is open.
      p = limit;
      continue;
    }
    if (!firstItem) {
      text += QLatin1StringView(", ");
    }
    firstItem = false;
    if (data[p] == ArgType::ArgList) {
      text += QLatin1StringView("ArgList[");
      outerLimits.push_back(limit);
      limit = end;
      p += kLengthHeaderSize;
      firstItem = true;
    } else {
      appendItemText(text, data + p, masked);
      p = end;
    }
  }
  return cutForLog(text);
}
