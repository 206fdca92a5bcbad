/*
 * Checks two things a combo box must keep up: the thin scroll bars of its popup list and the
 * palette its items are drawn with. The palette is tested without painting, by calling the
 * delegate's initStyleOption() and looking at the option it fills in.
 */
#include <QAbstractItemView>
#include <QItemDelegate>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

#include "MComboBox.h"
#include "MPalette.h"
#include "MPalettePointer.h"
#include "MScrollBar.h"

namespace {

TEST(MComboBox, PopupListHasThinBarsThatOutliveADelegateSwap) {
  MComboBox combo;
  QAbstractItemView *view = combo.view();
  EXPECT_NE(qobject_cast<MScrollBar *>(view->verticalScrollBar()), nullptr);
  EXPECT_NE(qobject_cast<MScrollBar *>(view->horizontalScrollBar()), nullptr);
  EXPECT_EQ(view->verticalScrollBar()->orientation(), Qt::Vertical);
  EXPECT_EQ(view->horizontalScrollBar()->orientation(), Qt::Horizontal);
  EXPECT_NE(dynamic_cast<MComboBoxDelegate *>(combo.itemDelegate()), nullptr);

  // The bars belong to the view, so replacing the delegate must leave them in place.
  combo.setItemDelegate(new QItemDelegate(&combo));
  EXPECT_NE(qobject_cast<MScrollBar *>(view->verticalScrollBar()), nullptr);
  EXPECT_NE(qobject_cast<MScrollBar *>(view->horizontalScrollBar()), nullptr);
}

TEST(MComboBox, ItemsTakeThePaletteTheComboBoxFindsAtPaintTime) {
  MComboBox combo;
  combo.addItem("one");
  auto *delegate = dynamic_cast<MComboBoxDelegate *>(combo.itemDelegate());
  ASSERT_NE(delegate, nullptr);
  QStyleOptionViewItem option;
  // Starts from a foreign palette, so an option left untouched would fail. Copies of one QPalette
  // share a cacheKey, which makes the comparison exact.
  option.palette = QPalette(Qt::red);
  delegate->initStyleOption(&option, combo.model()->index(0, 0));
  EXPECT_EQ(option.palette.cacheKey(), MPalette::global()->palette().cacheKey());

  // Another palette attached later is used without recreating the combo box.
  MPalette other;
  MPalettePointer::attach(&other, &combo);
  delegate->initStyleOption(&option, combo.model()->index(0, 0));
  EXPECT_EQ(option.palette.cacheKey(), other.palette().cacheKey());
}

}  // namespace
