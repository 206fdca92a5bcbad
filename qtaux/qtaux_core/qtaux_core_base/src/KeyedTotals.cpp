/*
 * Keeps a count and a sum per key and hands out plain pointers to the entries. Each entry has its
 * own heap block, so these pointers survive later additions.
 */
#include "KeyedTotals.h"

#include <algorithm>

void KeyedTotals::add(qint32 key, qint64 amount) {
  std::unique_ptr<KeyedTotalsEntry> &entry = m_entries[key];
  // The map lookup creates a null pointer for a new key, which is filled here.
  if (!entry) {
    entry = std::make_unique<KeyedTotalsEntry>();
    entry->m_key = key;
  }
  entry->m_count += 1;
  entry->m_total += amount;
}

QList<const KeyedTotalsEntry *> KeyedTotals::entries() const {
  QList<const KeyedTotalsEntry *> result;
  result.reserve(qsizetype(m_entries.size()));
  for (const auto &[key, entry] : m_entries) {
    result.append(entry.get());
  }
  return result;
}

QList<const KeyedTotalsEntry *> KeyedTotals::sortedEntries() const {
  QList<const KeyedTotalsEntry *> result = entries();
  // Only the pointers are sorted; a later add() changes the totals seen through them but not their
  // order.
  std::sort(result.begin(), result.end(),
            [](const KeyedTotalsEntry *a, const KeyedTotalsEntry *b) {
              return a->m_total > b->m_total;
            });
  return result;
}

void KeyedTotals::clear() { m_entries.clear(); }
