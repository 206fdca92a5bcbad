/*
 * Checks numberListsEqual for several element types, above all on empty lists. An empty list may
 * or may not own a memory block, so its data pointer can differ from that of another empty list,
 * and the result must not depend on that.
 */
#include <gtest/gtest.h>

#include <QList>

#include "NumberListEquality.h"

namespace {

// Empty, but still holding the block of the item it once had.
template <typename T>
QList<T> emptied() {
  QList<T> list{T(1)};
  list.removeLast();
  return list;
}

template <typename T>
void expectEqualityOfEmptyAndFilledLists() {
  const QList<T> neverFilled;
  const QList<T> wasFilled = emptied<T>();
  // Proves that the two empty lists really have different data pointers; with equal ones the
  // checks below would not cover the case.
  ASSERT_NE(wasFilled.constData(), neverFilled.constData());
  EXPECT_TRUE(numberListsEqual(wasFilled, neverFilled));
  EXPECT_TRUE(numberListsEqual(neverFilled, wasFilled));
  // Here both sides are empty and each was filled once.
  EXPECT_TRUE(numberListsEqual(wasFilled, emptied<T>()));

  const QList<T> oneTwo{T(1), T(2)};
  EXPECT_TRUE(numberListsEqual(oneTwo, QList<T>{T(1), T(2)}));
  EXPECT_FALSE(numberListsEqual(oneTwo, QList<T>{T(2), T(1)}));
  EXPECT_FALSE(numberListsEqual(oneTwo, QList<T>{T(1)}));
  EXPECT_FALSE(numberListsEqual(oneTwo, neverFilled));
  // The list that kept its block must still differ from a filled one.
  EXPECT_FALSE(numberListsEqual(wasFilled, oneTwo));
}

TEST(NumberListEqualityTest, AnEmptiedListEqualsOneThatNeverHeldAnItem) {
  // The integer types are one, two and eight bytes wide, and double adds a floating-point type.
  expectEqualityOfEmptyAndFilledLists<qint8>();
  expectEqualityOfEmptyAndFilledLists<qint16>();
  expectEqualityOfEmptyAndFilledLists<qint64>();
  expectEqualityOfEmptyAndFilledLists<double>();
}

}  // namespace
