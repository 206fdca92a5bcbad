#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

namespace storage_cache_impl {

// Byte forms shared by the snapshot parts of the caches: an ArgList of (Int64 key, ByteArray
// value) pairs; the nested form holds the inner map's bytes as the value. An empty map is an
// empty byte array.
class StorageCacheUtil {
 public:
  using IdToBytesMap = QHash<qint64, QByteArray>;
  using NestedIdToBytesMap = QHash<qint64, IdToBytesMap>;

  // Pairs in the map's iteration order.
  static QByteArray toByteArray(const IdToBytesMap &map);
  static QByteArray toByteArray(const NestedIdToBytesMap &map);

  // Any pair order; a key given twice keeps its last value. On failure logs at Critical,
  // returns false and leaves *out as it was.
  static bool fromByteArray(const QByteArray &bytes, IdToBytesMap *out);
  static bool fromByteArray(const QByteArray &bytes, NestedIdToBytesMap *out);
};

}  // namespace storage_cache_impl
