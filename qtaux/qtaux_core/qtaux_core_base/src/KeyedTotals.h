#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>
#include <unordered_map>

struct KeyedTotalsEntry {
  qint32 m_key = 0;
  qint64 m_count = 0;
  qint64 m_total = 0;
};

// Per key, how many samples were added and the sum of their amounts. Belongs to one thread.
class KeyedTotals {
 public:
  KeyedTotals() = default;
  KeyedTotals(const KeyedTotals &) = delete;
  KeyedTotals &operator=(const KeyedTotals &) = delete;

  void add(qint32 key, qint64 amount);

  // The entries stay owned by the table and valid until clear() or its destruction.
  QList<const KeyedTotalsEntry *> entries() const;
  // Largest total first; equal totals in no fixed order.
  QList<const KeyedTotalsEntry *> sortedEntries() const;

  void clear();

 private:
  std::unordered_map<qint32, std::unique_ptr<KeyedTotalsEntry>> m_entries;
};
