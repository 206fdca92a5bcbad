/*
 * Keeps id lists strictly ascending, so that two of them can be tested for a shared id by walking
 * them in step.
 */
#include "IdListUtil.h"

#include <algorithm>

void sortAndRemoveDuplicates(QList<qint64> &ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

QList<qint64> assignSortedUniqueIds(std::initializer_list<qint64> ids) {
  QList<qint64> list;
  list.reserve(static_cast<qsizetype>(ids.size()));
  for (const qint64 id : ids) {
    list.append(id);
  }
  sortAndRemoveDuplicates(list);
  return list;
}

bool haveCommonId(const QList<qint64> &a, const QList<qint64> &b) {
  auto i = a.cbegin();
  auto j = b.cbegin();
  // Only the side with the smaller id advances: {1,5} and {3,5} pass 1, then 3, and meet at 5. In
  // an unsorted list a shared id could be passed over.
  while (i != a.cend() && j != b.cend()) {
    if (*i < *j) {
      ++i;
    } else if (*j < *i) {
      ++j;
    } else {
      return true;
    }
  }
  return false;
}
