#pragma once

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

namespace storage_cache_impl {

// Entities by id, at most `capacity` of them; inserting past the capacity frees the least
// recently used entries. Every insertion and every hit takes the next number of one use
// counter per value type, shared by all caches of that type in the process.
template <typename T>
class LruCache {
 public:
  static constexpr qint64 kDefaultCapacity = 1024;

  explicit LruCache(qint64 capacity = kDefaultCapacity) : m_capacity(capacity) {}
  LruCache(const LruCache &) = delete;
  LruCache &operator=(const LruCache &) = delete;

  // A hit renews the entry; a miss asks `load`, and a non-null result is kept. A null result
  // is returned as it came. An exception of `load` leaves the cache as it was.
  T get(qint64 id, const std::function<T(qint64)> &load) {
    if (const T *held = find(id)) {
      return *held;
    }
    const T value = load(id);
    if (!value.isNull()) {
      insert(id, value);
    }
    return value;
  }

  // A hit renews the entry, as get does; null on a miss. The pointer is valid until the next
  // change of the cache.
  const T *find(qint64 id) {
    const auto found = m_entryById.find(id);
    if (found == m_entryById.end()) {
      return nullptr;
    }
    Entry &entry = found->second;
    m_order.erase(entry.sequenceNumber);
    entry.sequenceNumber = s_useCounter++;
    m_order.emplace_hint(m_order.end(), entry.sequenceNumber, &entry);
    return &entry.value;
  }

  // The most ids that getMany hands to one call of its loader: one SQL statement each.
  static constexpr qsizetype kLoadBatchSize = 1000;

  // The values of those ids that have one: hits renewed, the misses read by
  // `loadMany(QList<qint64>)` (a range of T) with at most kLoadBatchSize distinct ids per call,
  // and kept. `idOf(T)` gives a loaded value's id. A repeated id may give its value twice.
  template <typename LoadMany, typename IdOf>
  QList<T> getMany(const QList<qint64> &ids, const LoadMany &loadMany, const IdOf &idOf) {
    QList<T> values;
    values.reserve(ids.size());
    QList<qint64> missing;
    missing.reserve(ids.size());
    for (const qint64 id : ids) {
      if (const T *held = find(id)) {
        values.append(*held);
      } else {
        missing.append(id);
      }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    m_entryById.reserve(std::min<size_t>(m_capacity, m_entryById.size() + missing.size()));
    for (qsizetype first = 0; first < missing.size(); first += kLoadBatchSize) {
      for (const T &value : loadMany(missing.mid(first, kLoadBatchSize))) {
        insert(idOf(value), value);
        values.append(value);
      }
    }
    return values;
  }

  // Replaces an entry of the same id, then evicts down to the capacity.
  void insert(qint64 id, const T &value) {
    const auto [found, isNew] = m_entryById.try_emplace(id, id, value);
    Entry &entry = found->second;
    if (!isNew) {
      m_order.erase(entry.sequenceNumber);
      entry.value = value;
    }
    entry.sequenceNumber = s_useCounter++;
    // A new number is above every number held, so it goes last.
    m_order.emplace_hint(m_order.end(), entry.sequenceNumber, &entry);
    while (static_cast<qint64>(m_entryById.size()) > m_capacity) {
      const auto oldest = m_order.begin();
      const qint64 oldestId = oldest->second->id;
      m_order.erase(oldest);
      m_entryById.erase(oldestId);
    }
  }

  void remove(qint64 id) {
    const auto found = m_entryById.find(id);
    if (found == m_entryById.end()) {
      return;
    }
    m_order.erase(found->second.sequenceNumber);
    m_entryById.erase(found);
  }

  // The use counter runs on.
  void clear() {
    m_order.clear();
    m_entryById.clear();
  }

  bool contains(qint64 id) const { return m_entryById.count(id) != 0; }
  qint64 size() const { return m_entryById.size(); }
  qint64 capacity() const { return m_capacity; }
  void setCapacity(qint64 capacity) { m_capacity = capacity; }

 private:
  struct Entry {
    Entry(qint64 entryId, const T &entryValue) : id(entryId), value(entryValue) {}

    qint64 id;
    T value;
    qint64 sequenceNumber = 0;
  };

  inline static qint64 s_useCounter = 0;

  // The entries live in the hash's nodes, which never move, so m_order can point at them.
  std::unordered_map<qint64, Entry> m_entryById;
  // The first element is the least recently used entry.
  std::map<qint64, Entry *> m_order;
  qint64 m_capacity;
};

}  // namespace storage_cache_impl
