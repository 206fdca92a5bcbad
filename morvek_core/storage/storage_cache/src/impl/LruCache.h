#pragma once

#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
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
    const auto found = m_entryById.find(id);
    if (found != m_entryById.end()) {
      Entry *entry = found->second.get();
      m_order.erase(entry->sequenceNumber);
      entry->sequenceNumber = s_useCounter++;
      m_order.emplace(entry->sequenceNumber, entry);
      return entry->value;
    }
    const T value = load(id);
    if (!value.isNull()) {
      insert(id, value);
    }
    return value;
  }

  // Replaces an entry of the same id, then evicts down to the capacity.
  void insert(qint64 id, const T &value) {
    remove(id);
    auto entry = std::make_unique<Entry>(Entry{id, value, s_useCounter++});
    m_order.emplace(entry->sequenceNumber, entry.get());
    m_entryById.emplace(id, std::move(entry));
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
    m_order.erase(found->second->sequenceNumber);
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
    qint64 id;
    T value;
    qint64 sequenceNumber;
  };

  inline static qint64 s_useCounter = 0;

  std::unordered_map<qint64, std::unique_ptr<Entry>> m_entryById;
  // The first element is the least recently used entry.
  std::map<qint64, Entry *> m_order;
  qint64 m_capacity;
};

}  // namespace storage_cache_impl
