/*
 * Keeps typed values under 16-bit keys in one byte buffer. m_entries is sorted by key without
 * repeats and holds the offset and length of each value's encoded item in m_bytes; lookups search
 * it in halves and decode in place with the same helpers that ArgList uses. The buffer is not the
 * serialized form: after parsing it still holds the input's keys and framing, while inserts append
 * bare items. So m_bytes can be read only through the entries, and toByteArray writes the pairs
 * afresh.
 */
#include "ArgMap.h"

#include <algorithm>

#include "ArgType.h"
#include "impl/ArgEncoding.h"
#include "impl/LittleEndian.h"

using qtaux_core_base_impl::checkEncoding;
using qtaux_core_base_impl::itemEnd;
using qtaux_core_base_impl::kLengthHeaderSize;
using qtaux_core_base_impl::lengthPrefixedBytes;
using qtaux_core_base_impl::readLittleEndian;
using qtaux_core_base_impl::readPayload;

namespace {

// Lets ArgList encode the value, so that map and list items have one format. Callers must name T
// for writers that take a const reference: the writer would deduce the reference type and the
// value argument the plain one, and the two conflict.
template <typename T>
ArgList oneItemList(void (ArgList::*writer)(T), T value) {
  ArgList list;
  (list.*writer)(value);
  return list;
}

}  // namespace

// The bytes are the list of pairs: an Int16 key, then a byte array holding exactly one item.
bool ArgMap::fromByteArray(const QByteArray &bytes, ArgMap *out) {
  const char *data = bytes.constData();
  const qint64 size = bytes.size();
  QList<Entry> entries;
  qint64 p = 0;
  while (p < size) {
    // The key item is a tag and two bytes. For a first pair holding an Int32, keyEnd is 3, the
    // inner item starts at 3 + 5 = 8, valueEnd is 13, and the entry gets length 5.
    const qint64 keyEnd = p + 3;
    if (data[p] != ArgType::Int16 || keyEnd >= size || data[keyEnd] != ArgType::ByteArray) {
      return false;
    }
    const qint64 valueEnd = itemEnd(data, keyEnd, size);
    const qint64 item = keyEnd + kLengthHeaderSize;
    // A count of exactly 1 rejects an empty value as well as several items in one value; a nested
    // list counts as one. valueEnd is tested first, since a negative one would give checkEncoding
    // a negative size.
    if (valueEnd < 0 || checkEncoding(data + item, valueEnd - item, nullptr) != 1) {
      return false;
    }
    entries.append(Entry{readLittleEndian<qint16>(data + p + 1), qint32(valueEnd - item), item});
    p = valueEnd;
  }
  const auto keyNotBelow = [](const Entry &a, const Entry &b) { return a.key >= b.key; };
  if (std::adjacent_find(entries.cbegin(), entries.cend(), keyNotBelow) != entries.cend()) {
    // Keys out of order or repeated: sort them, and of equal keys the later one wins.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.key < b.key; });
    // Keys 5, 2, 5 are sorted to 2, 5, 5, and the last of each run is kept, leaving 2 and the
    // later 5. kept does not pass i, so no unread entry is overwritten. The bytes of dropped
    // values stay in the buffer without an entry.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
      if (i + 1 == entries.size() || entries.at(i + 1).key != entries.at(i).key) {
        entries[kept++] = entries.at(i);
      }
    }
    entries.resize(kept);
  }
  out->m_bytes = bytes;
  out->m_entries = std::move(entries);
  return true;
}

// Pairs come out in ascending key order, and bytes without an entry are left out. fromRawData
// merely borrows from m_bytes, which is enough because addByteArray copies the content at once.
QByteArray ArgMap::toByteArray() const {
  ArgList pairs;
  for (const Entry &entry : m_entries) {
    pairs.addInt16(entry.key);
    pairs.addByteArray(QByteArray::fromRawData(m_bytes.constData() + entry.offset, entry.length));
  }
  return pairs.toByteArray();
}

qsizetype ArgMap::lowerBound(qint16 key) const {
  const auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                   [](const Entry &entry, qint16 k) { return entry.key < k; });
  return it - m_entries.cbegin();
}

// The pointer leads into m_entries, so it must not be kept across an insert.
const ArgMap::Entry *ArgMap::find(qint16 key) const {
  const qsizetype at = lowerBound(key);
  return at < m_entries.size() && m_entries.at(at).key == key ? &m_entries.at(at) : nullptr;
}

// The list must hold exactly one item, because lookups read the tag at the entry's offset and
// ignore whatever follows that item.
void ArgMap::insertItem(qint16 key, const ArgList &item) {
  const QByteArray bytes = item.toByteArray();
  const qsizetype at = lowerBound(key);
  if (at == m_entries.size() || m_entries.at(at).key != key) {
    // The entry is made before the append, while m_bytes.size() is still the offset at which the
    // new item will start.
    m_entries.insert(at, Entry{key, qint32(bytes.size()), m_bytes.size()});
    m_bytes.append(bytes);
    return;
  }
  // Replaced where it stands, so that repeated inserts do not pile up dead bytes.
  const Entry old = m_entries.at(at);
  // If the old item has offset 10 and length 5 and the new one 9 bytes, entries behind offset 10
  // move by 4; a shorter item moves them back. The offset of the replaced entry stays, and its
  // length is set last.
  m_bytes.replace(old.offset, old.length, bytes);
  for (Entry &entry : m_entries) {
    if (entry.offset > old.offset) {
      entry.offset += bytes.size() - old.length;
    }
  }
  m_entries[at].length = qint32(bytes.size());
}

void ArgMap::insertBool(qint16 key, bool value) {
  insertItem(key, oneItemList(&ArgList::addBool, value));
}

void ArgMap::insertInt8(qint16 key, qint8 value) {
  insertItem(key, oneItemList(&ArgList::addInt8, value));
}

void ArgMap::insertInt32(qint16 key, qint32 value) {
  insertItem(key, oneItemList(&ArgList::addInt32, value));
}

void ArgMap::insertInt64(qint16 key, qint64 value) {
  insertItem(key, oneItemList(&ArgList::addInt64, value));
}

void ArgMap::insertInt64List(qint16 key, const QList<qint64> &value) {
  insertItem(key, oneItemList<const QList<qint64> &>(&ArgList::addInt64List, value));
}

void ArgMap::insertByteArray(qint16 key, const QByteArray &value) {
  insertItem(key, oneItemList<const QByteArray &>(&ArgList::addByteArray, value));
}

void ArgMap::insertString(qint16 key, const QString &value) {
  insertItem(key, oneItemList<const QString &>(&ArgList::addString, value));
}

void ArgMap::insertStringList(qint16 key, const QStringList &value) {
  insertItem(key, oneItemList<const QStringList &>(&ArgList::addStringList, value));
}

// A value of another type is treated like a missing key: the result is false and *out keeps its
// content. The tag must fit the type of out, as in ArgList::get.
template <typename T>
bool ArgMap::tryGet(qint16 key, qint8 tag, T *out) const {
  const Entry *entry = find(key);
  if (entry == nullptr || m_bytes.at(entry->offset) != tag) {
    return false;
  }
  readPayload(m_bytes.constData() + entry->offset + 1, out);
  return true;
}

bool ArgMap::tryGetBool(qint16 key, bool *out) const {
  return tryGet(key, ArgType::Bool, out);
}

bool ArgMap::tryGetInt8(qint16 key, qint8 *out) const {
  return tryGet(key, ArgType::Int8, out);
}

bool ArgMap::tryGetInt32(qint16 key, qint32 *out) const {
  return tryGet(key, ArgType::Int32, out);
}

bool ArgMap::tryGetInt64(qint16 key, qint64 *out) const {
  return tryGet(key, ArgType::Int64, out);
}

bool ArgMap::tryGetInt64List(qint16 key, QList<qint64> *out) const {
  return tryGet(key, ArgType::Int64List, out);
}

// The whole buffer is passed on, so that a value at its end that makes up most of it can be shared
// instead of copied.
bool ArgMap::tryGetByteArray(qint16 key, QByteArray *out) const {
  const Entry *entry = find(key);
  if (entry == nullptr || m_bytes.at(entry->offset) != ArgType::ByteArray) {
    return false;
  }
  *out = lengthPrefixedBytes(m_bytes, entry->offset + 1);
  return true;
}

bool ArgMap::tryGetString(qint16 key, QString *out) const {
  return tryGet(key, ArgType::String, out);
}

bool ArgMap::tryGetStringList(qint16 key, QStringList *out) const {
  return tryGet(key, ArgType::StringList, out);
}

// A failed lookup does not write to its target, so the by-value parameter can serve as the result
// for a missing key or another type.
bool ArgMap::valueBool(qint16 key, bool defaultValue) const {
  tryGetBool(key, &defaultValue);
  return defaultValue;
}

qint8 ArgMap::valueInt8(qint16 key, qint8 defaultValue) const {
  tryGetInt8(key, &defaultValue);
  return defaultValue;
}

qint32 ArgMap::valueInt32(qint16 key, qint32 defaultValue) const {
  tryGetInt32(key, &defaultValue);
  return defaultValue;
}

qint64 ArgMap::valueInt64(qint16 key, qint64 defaultValue) const {
  tryGetInt64(key, &defaultValue);
  return defaultValue;
}

// The default comes by const reference here, so a copy serves as the target that a failed lookup
// leaves alone.
QList<qint64> ArgMap::valueInt64List(qint16 key, const QList<qint64> &defaultValue) const {
  QList<qint64> value = defaultValue;
  tryGetInt64List(key, &value);
  return value;
}

QByteArray ArgMap::valueByteArray(qint16 key, const QByteArray &defaultValue) const {
  QByteArray value = defaultValue;
  tryGetByteArray(key, &value);
  return value;
}

QString ArgMap::valueString(qint16 key, const QString &defaultValue) const {
  QString value = defaultValue;
  tryGetString(key, &value);
  return value;
}

QStringList ArgMap::valueStringList(qint16 key, const QStringList &defaultValue) const {
  QStringList value = defaultValue;
  tryGetStringList(key, &value);
  return value;
}
