#pragma once

#include <QList>
#include <QtGlobal>
#include <algorithm>

// The shared algorithms of the entity sets: lists kept in ascending id order, one element per
// id. KeyOf maps an element to its signed 64-bit id.
namespace sorted_by_id {

template <typename T, typename KeyOf>
typename QList<T>::const_iterator lowerBound(const QList<T> &list, qint64 id, KeyOf keyOf) {
  return std::lower_bound(list.cbegin(), list.cend(), id,
                          [&keyOf](const T &element, qint64 key) { return keyOf(element) < key; });
}

// Rows mostly arrive in id order, so the end is tried before the binary search.
template <typename T, typename KeyOf>
void insert(QList<T> &list, const T &value, KeyOf keyOf) {
  const qint64 id = keyOf(value);
  if (list.isEmpty() || keyOf(list.constLast()) < id) {
    list.append(value);
    return;
  }
  if (keyOf(list.constLast()) == id) {
    list.last() = value;
    return;
  }
  const qsizetype index = lowerBound(list, id, keyOf) - list.cbegin();
  if (keyOf(list.at(index)) == id) {
    list[index] = value;
  } else {
    list.insert(index, value);
  }
}

// Sorts stably by id and keeps the first element of every run of equal ids. A list already in
// strictly ascending order, as rows read by id are, is left as it is and not even detached.
template <typename T, typename KeyOf>
void sortAndKeepFirstOfEachId(QList<T> &list, KeyOf keyOf) {
  const QList<T> &constList = list;
  if (std::adjacent_find(constList.cbegin(), constList.cend(), [&keyOf](const T &a, const T &b) {
        return keyOf(a) >= keyOf(b);
      }) == constList.cend()) {
    return;
  }
  std::stable_sort(list.begin(), list.end(),
                   [&keyOf](const T &a, const T &b) { return keyOf(a) < keyOf(b); });
  const auto end = std::unique(list.begin(), list.end(),
                               [&keyOf](const T &a, const T &b) { return keyOf(a) == keyOf(b); });
  list.erase(end, list.end());
}

// Index of the element with exactly this id, or -1.
template <typename T, typename KeyOf>
qsizetype indexOf(const QList<T> &list, qint64 id, KeyOf keyOf) {
  const auto it = lowerBound(list, id, keyOf);
  if (it == list.cend() || keyOf(*it) != id) {
    return -1;
  }
  return it - list.cbegin();
}

// The ids of a list, ascending and distinct.
template <typename T, typename KeyOf>
QList<qint64> distinctIds(const QList<T> &list, KeyOf keyOf) {
  QList<qint64> ids;
  ids.reserve(list.size());
  for (const T &element : list) {
    const qint64 id = keyOf(element);
    if (ids.isEmpty() || ids.constLast() < id) {
      ids.append(id);
      continue;
    }
    const auto position = std::lower_bound(ids.begin(), ids.end(), id);
    if (*position != id) {
      ids.insert(position, id);
    }
  }
  return ids;
}

}  // namespace sorted_by_id
