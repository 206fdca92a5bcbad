/*
 * Adds amounts under integer keys and checks that each key keeps a count and a running sum, that
 * the sorted view runs from the highest sum to the lowest, and that clearing drops both.
 */
#include <gtest/gtest.h>

#include "KeyedTotals.h"

namespace {

TEST(KeyedTotalsTest, SortsByTotalAndStartsOverAfterClear) {
  KeyedTotals totals;
  totals.add(7, 10);
  totals.add(7, 30);
  totals.add(3, 50);
  totals.add(9, 5);
  totals.add(9, -20);  // a negative amount lowers the total

  // The list holds pointers to entries, not copies, and is read only before clear() is called.
  const QList<const KeyedTotalsEntry *> sorted = totals.sortedEntries();
  ASSERT_EQ(sorted.size(), 3);
  const struct {
    qint32 key;
    qint64 count;
    qint64 total;
  } expected[] = {{3, 1, 50}, {7, 2, 40}, {9, 2, -15}};
  // Key 9 comes last with 5 - 20 = -15, and its count is 2 because a negative amount counts too.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sorted[i]->m_key, expected[i].key);
    EXPECT_EQ(sorted[i]->m_count, expected[i].count);
    EXPECT_EQ(sorted[i]->m_total, expected[i].total);
  }
  EXPECT_EQ(totals.entries().size(), 3);

  totals.clear();
  EXPECT_TRUE(totals.sortedEntries().isEmpty());
  totals.add(7, 1);
  ASSERT_EQ(totals.entries().size(), 1);
  // Key 7 had count 2 and total 40 before; 1 and 1 show that nothing was carried over.
  EXPECT_EQ(totals.entries()[0]->m_count, 1);
  EXPECT_EQ(totals.entries()[0]->m_total, 1);
}

}  // namespace
