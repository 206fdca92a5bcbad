#include "impl/StorageCacheUtil.h"

#include <QDebug>

#include "ArgList.h"
#include "ArgReader.h"

namespace storage_cache_impl {

namespace {

// Reads the (key, bytes) pairs. Bytes that are no ArgList at all leave the reader without a
// next item but with an error, which must fail the read too, not give an empty map.
template <typename Map, typename ParseValue>
bool readPairs(const QByteArray &bytes, Map *out, ParseValue parseValue) {
  ArgReader reader(bytes);
  Map result;
  while (reader.hasNext()) {
    const qint64 key = reader.readInt64();
    const QByteArray value = reader.readByteArray();
    if (reader.hasError()) {
      break;
    }
    typename Map::mapped_type parsed;
    if (!parseValue(value, &parsed)) {
      return false;
    }
    result.insert(key, parsed);
  }
  if (reader.hasError()) {
    qCritical().noquote() << reader.errorText();
    return false;
  }
  *out = result;
  return true;
}

}  // namespace

QByteArray StorageCacheUtil::toByteArray(const IdToBytesMap &map) {
  ArgList args;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    args.addInt64(it.key());
    args.addByteArray(it.value());
  }
  return args.toByteArray();
}

QByteArray StorageCacheUtil::toByteArray(const NestedIdToBytesMap &map) {
  ArgList args;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    args.addInt64(it.key());
    args.addByteArray(toByteArray(it.value()));
  }
  return args.toByteArray();
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, IdToBytesMap *out) {
  return readPairs(bytes, out, [](const QByteArray &value, QByteArray *parsed) {
    *parsed = value;
    return true;
  });
}

bool StorageCacheUtil::fromByteArray(const QByteArray &bytes, NestedIdToBytesMap *out) {
  return readPairs(bytes, out, [](const QByteArray &value, IdToBytesMap *parsed) {
    return fromByteArray(value, parsed);
  });
}

}  // namespace storage_cache_impl
