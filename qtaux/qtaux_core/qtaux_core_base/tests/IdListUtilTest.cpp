/*
 * Runs the id list helpers on small qint64 lists: sorting with duplicates removed, in place or as
 * a returned list, and the search for an id that two lists share.
 */
#include <gtest/gtest.h>

#include <QList>

#include "IdListUtil.h"

namespace {

TEST(IdListUtilTest, SortAndRemoveDuplicates) {
  struct Case {
    QList<qint64> input;
    QList<qint64> expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{7}, {7}},
      {{5, 1, 5, 3, 1}, {1, 3, 5}},
      {{9, 9, 9}, {9}},
      {{3, -2, 0, -2, 3}, {-2, 0, 3}},
      {{1, 2, 3}, {1, 2, 3}},
  };
  for (const Case &c : cases) {
    // The function changes its argument and the cases are const, so the work is done on a copy.
    QList<qint64> ids = c.input;
    sortAndRemoveDuplicates(ids);
    EXPECT_EQ(ids, c.expected);
  }
}

TEST(IdListUtilTest, AssignSortedUniqueIds) {
  EXPECT_EQ(assignSortedUniqueIds({}), QList<qint64>());
  EXPECT_EQ(assignSortedUniqueIds({42}), QList<qint64>{42});
  EXPECT_EQ(assignSortedUniqueIds({8, 2, 8, 4}), (QList<qint64>{2, 4, 8}));
}

TEST(IdListUtilTest, HaveCommonId) {
  const struct {
    QList<qint64> a;
    QList<qint64> b;
    bool expected;
  } cases[] = {
      {{}, {}, false},
      {{1}, {}, false},
      {{1, 3, 5}, {2, 4, 6}, false},
      {{1, 3, 5}, {5}, true},
      {{-4, 2}, {-4}, true},
      {{2, 9}, {0, 1, 9, 12}, true},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(haveCommonId(c.a, c.b), c.expected);
    // The answer must not depend on which list comes first, so the pair is also tried swapped. The
    // id lists here are in ascending order.
    EXPECT_EQ(haveCommonId(c.b, c.a), c.expected);
  }
}

}  // namespace
