#pragma once

#include <QtGlobal>

// Bounds the lines that one request logs once per item it names (a missing id, a foreign room),
// so a long list cannot flood the log. While a limit lives on a thread, admits() is true for the
// first kMaxItemLines calls there and false, counting, for the rest; when the limit ends it
// logs one Warning naming how many were left out. Without a limit every line is admitted. Limits
// nest: an inner one counts on its own.
class ItemLogLimit {
 public:
  static constexpr int kMaxItemLines = 100;

  ItemLogLimit();
  ~ItemLogLimit();
  ItemLogLimit(const ItemLogLimit &) = delete;
  ItemLogLimit &operator=(const ItemLogLimit &) = delete;

  // Asked right before a per-item line: log it only when true.
  static bool admits();

 private:
  ItemLogLimit *m_outer;
  int m_admitted = 0;
  qint64 m_leftOut = 0;
};
