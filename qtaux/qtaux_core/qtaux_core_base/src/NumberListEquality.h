#pragma once

#include <QList>
#include <algorithm>
#include <type_traits>

// Equality of two lists of numbers. QList's own == hands memcmp a null pointer when a list that
// was emptied (and kept its block) meets one that never held an item, which is undefined and
// aborts the sanitized build; an empty range here is never handed to memcmp.
template <typename T>
  requires std::is_arithmetic_v<T>
bool numberListsEqual(const QList<T> &a, const QList<T> &b) {
  return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}
