#pragma once

#include <QList>
#include <QRandomGenerator>

namespace initial_data_filler_impl {

// A uniform value in [0, n); n must be above 0.
inline qint64 randomBelow(qint64 n) { return QRandomGenerator::global()->bounded(n); }

// A uniform value in [low, high], both included.
inline qint64 randomBetween(qint64 low, qint64 high) {
  return low + QRandomGenerator::global()->bounded(high - low + 1);
}

// A random permutation: elements taken out at uniform indexes of those left.
template <typename T>
QList<T> shuffled(QList<T> list) {
  QList<T> result;
  result.reserve(list.size());
  while (!list.isEmpty()) {
    result.append(list.takeAt(randomBelow(list.size())));
  }
  return result;
}

}  // namespace initial_data_filler_impl
