#pragma once

#include <QList>
#include <QMap>
#include <QtGlobal>
#include <algorithm>

#include "NumberListEquality.h"

// A set of ids held as one list in strictly ascending order: look-ups, inserts and removals
// are binary searches, and the list can be handed to writers as it is. A copyable value; the
// list is implicitly shared.
template <typename T>
class FlatSet {
 public:
  FlatSet() = default;
  // Sorted and stripped of duplicates; a list that is already strictly ascending is taken as it
  // is, without sorting.
  explicit FlatSet(const QList<T> &values) : m_values(values) {
    const auto notAscending = [](const T &a, const T &b) { return !(a < b); };
    if (std::adjacent_find(m_values.cbegin(), m_values.cend(), notAscending) != m_values.cend()) {
      std::sort(m_values.begin(), m_values.end());
      m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
    }
  }
  // The keys of a map, which are already ascending and distinct.
  template <typename V>
  explicit FlatSet(const QMap<T, V> &map) : m_values(map.keys()) {}

  // Ids mostly arrive in ascending order, so the end is tried before the binary search.
  void insert(const T &value) {
    if (m_values.isEmpty() || m_values.constLast() < value) {
      m_values.append(value);
      return;
    }
    if (m_values.constLast() == value) {
      return;
    }
    const auto position = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
    if (*position != value) {
      m_values.insert(position - m_values.cbegin(), value);
    }
  }

  // True when the value was present.
  bool remove(const T &value) {
    const auto position = std::lower_bound(m_values.cbegin(), m_values.cend(), value);
    if (position == m_values.cend() || *position != value) {
      return false;
    }
    m_values.removeAt(position - m_values.cbegin());
    return true;
  }

  bool contains(const T &value) const {
    return std::binary_search(m_values.cbegin(), m_values.cend(), value);
  }

  const QList<T> &list() const { return m_values; }
  qsizetype size() const { return m_values.size(); }
  bool isEmpty() const { return m_values.isEmpty(); }
  typename QList<T>::const_iterator begin() const { return m_values.cbegin(); }
  typename QList<T>::const_iterator end() const { return m_values.cend(); }

  bool operator==(const FlatSet &other) const {
    return numberListsEqual(m_values, other.m_values);
  }

 private:
  QList<T> m_values;
};
