/*
 * Builds one style over Fusion and compares what it reports for sliders, scroll bars, menu items
 * and a tab with literal values for 96 or 144 dpi. Options prepared up front feed four tables in
 * turn: metrics, sizes, rectangles and hit tests. The loops use non-fatal checks and name the row,
 * so one wrong value does not hide the others. Rows that expect the base style's answer ask the
 * base style directly, with the same option and widget.
 */
#pragma once

#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <QStyleOptionTab>
#include <gtest/gtest.h>
#include <memory>

#include "MStyle.h"
#include "StyleTestSupport.h"

// The style's metrics, sizes and rectangles from their 96-dpi values, checked at the screen's
// DPI: the test programs run at 96 and at 144 dpi (without high-DPI scaling) and share this table.
namespace style_metric_table {

inline QStyleOptionSlider sliderOption(Qt::Orientation orientation, const QRect &rect, int value,
                                       QSlider::TickPosition ticks = QSlider::NoTicks) {
  QStyleOptionSlider option;
  option.orientation = orientation;
  option.rect = rect;
  // With a range of 0 to 100 the value reads as a percentage of the handle's travel. upsideDown
  // keeps its default of false, so a vertical value counts from the top.
  option.minimum = 0;
  option.maximum = 100;
  option.sliderValue = value;
  option.sliderPosition = value;
  option.tickPosition = ticks;
  option.state = QStyle::State_Enabled;
  return option;
}

// Returns void because a failed ASSERT leaves through a plain return. A QApplication must exist
// already, as widgets are created here.
inline void expectTable(int expectedDpi) {
  const std::unique_ptr<MStyle> style(MStyle::create(QStyleFactory::create(QStringLiteral("Fusion"))));
  const QStyle *base = style->baseStyle();
  // A default QSlider is vertical, yet it accompanies horizontal options below: the orientation
  // has to come from the option, not from the widget.
  QSlider slider;
  QSlider mini;
  // The Mac size attributes are plain widget flags, readable on any platform; here they select the
  // thinner controls, 14 and 17 pixels instead of 21 at 96 dpi.
  mini.setAttribute(Qt::WA_MacMiniSize);
  QSlider small;
  small.setAttribute(Qt::WA_MacSmallSize);
  const int dpi = slider.logicalDpiY();
  // Stops at once when the program does not run at the intended DPI; otherwise every row would be
  // compared with the wrong column.
  ASSERT_EQ(dpi, expectedDpi);
  ASSERT_TRUE(dpi == 96 || dpi == 144);
  const bool at144 = dpi == 144;
  // Both columns are written out because multiplying by 1.5 does not give the second: the handle's
  // 21 pixels become 32, but its position 90 becomes 134, not 135.
  const auto pick = [at144](auto at96Value, auto at144Value) { return at144 ? at144Value : at96Value; };
  SCOPED_TRACE(dpi);

  const QStyleOptionSlider horizontal =
      sliderOption(Qt::Horizontal, QRect(0, 0, pick(200, 300), pick(30, 45)), 50);
  QStyleOptionSlider ticked = horizontal;
  // Ticks narrow the handle along the groove from 21 to 9 pixels at 96 dpi, so the space left
  // grows from 200 - 21 = 179 to 200 - 9 = 191.
  ticked.tickPosition = QSlider::TicksBelow;
  QStyleOptionSlider narrow = horizontal;
  // Chosen so that the space comes out as 20 - 21 = -1 at 96 dpi, the one value for which the base
  // style's answer is expected.
  narrow.rect.setWidth(pick(20, 30));
  OpenScrollBar bar(Qt::Vertical);
  const QStyleOptionSlider barOption = bar.option();
  // The counterpart to the toolkit bar: an ordinary QScrollBar must keep the base style's extent
  // and buttons.
  QScrollBar plainBar(Qt::Vertical);
  QStyleOptionSlider plainBarOption;
  plainBarOption.initFrom(&plainBar);
  // initFrom() fills only the general fields such as rectangle, state and palette, so the
  // orientation, horizontal by default, is set by hand.
  plainBarOption.orientation = Qt::Vertical;

  const struct {
    const char *name;
    int actual;
    int expected;
  } metrics[] = {
      {"slider thickness", style->pixelMetric(QStyle::PM_SliderThickness, &horizontal, &slider), pick(4, 6)},
      {"mini slider thickness", style->pixelMetric(QStyle::PM_SliderThickness, &horizontal, &mini),
       pick(3, 5)},
      {"control thickness", style->pixelMetric(QStyle::PM_SliderControlThickness, &horizontal, &slider),
       pick(21, 32)},
      {"mini control thickness", style->pixelMetric(QStyle::PM_SliderControlThickness, &horizontal, &mini),
       pick(14, 21)},
      {"small control thickness", style->pixelMetric(QStyle::PM_SliderControlThickness, &horizontal, &small),
       pick(17, 26)},
      {"slider length", style->pixelMetric(QStyle::PM_SliderLength, &horizontal, &slider), pick(32, 48)},
      {"tickmark offset", style->pixelMetric(QStyle::PM_SliderTickmarkOffset, &horizontal, &slider), 0},
      {"space without ticks", style->pixelMetric(QStyle::PM_SliderSpaceAvailable, &horizontal, &slider),
       pick(179, 269)},
      {"space with ticks", style->pixelMetric(QStyle::PM_SliderSpaceAvailable, &ticked, &slider),
       pick(191, 287)},
      {"space without an option", style->pixelMetric(QStyle::PM_SliderSpaceAvailable, nullptr, &slider),
       pick(4, 6)},
      {"space of exactly -1 is the base style's",
       style->pixelMetric(QStyle::PM_SliderSpaceAvailable, &narrow, &slider),
       base->pixelMetric(QStyle::PM_SliderSpaceAvailable, &narrow, &slider)},
      {"sub-menu overlap", style->pixelMetric(QStyle::PM_SubMenuOverlap, nullptr, &slider), pick(2, 3)},
      {"toolkit bar extent", style->pixelMetric(QStyle::PM_ScrollBarExtent, &barOption, &bar), pick(8, 12)},
      {"toolkit bar slider minimum", style->pixelMetric(QStyle::PM_ScrollBarSliderMin, &barOption, &bar),
       pick(24, 36)},
      {"plain bar extent is the base style's",
       style->pixelMetric(QStyle::PM_ScrollBarExtent, &plainBarOption, &plainBar),
       base->pixelMetric(QStyle::PM_ScrollBarExtent, &plainBarOption, &plainBar)},
  };
  for (const auto &c : metrics) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }

  QStyleOptionMenuItem item;
  item.menuItemType = QStyleOptionMenuItem::Normal;
  QStyleOptionMenuItem subMenu;
  subMenu.menuItemType = QStyleOptionMenuItem::SubMenu;
  // The contents stay 10 by 10 at both DPIs, so only the padding scales: a menu item adds 34 by 10
  // pixels at 96 dpi (44 by 20) and 51 by 15 at 144 (61 by 25).
  const QSize contents(10, 10);
  const struct {
    const char *name;
    QSize actual;
    QSize expected;
  } sizes[] = {
      {"menu item", style->sizeFromContents(QStyle::CT_MenuItem, &item, contents, &slider),
       QSize(pick(44, 61), pick(20, 25))},
      {"sub-menu item", style->sizeFromContents(QStyle::CT_MenuItem, &subMenu, contents, &slider),
       QSize(pick(60, 85), pick(20, 25))},
      {"menu bar item", style->sizeFromContents(QStyle::CT_MenuBarItem, &item, contents, &slider),
       QSize(pick(26, 34), pick(14, 16))},
      {"slider", style->sizeFromContents(QStyle::CT_Slider, &horizontal, QSize(5, 5), &slider),
       QSize(pick(21, 32), pick(21, 32))},
  };
  for (const auto &c : sizes) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }

  // A quarter of the 179-pixel travel is 44.75, which puts the handle at y = 45 at 96 dpi.
  const QStyleOptionSlider vertical =
      sliderOption(Qt::Vertical, QRect(0, 0, pick(30, 45), pick(200, 300)), 25);
  QStyleOptionTab tab;
  // The tab and its button keep their pixel sizes at both DPIs. Only the gap at the right edge
  // grows, from 100 - 79 - 16 = 5 to 100 - 76 - 16 = 8.
  tab.rect = QRect(0, 0, 100, 30);
  tab.rightButtonSize = QSize(16, 16);
  const auto sliderRect = [&](const QStyleOptionSlider &option, QStyle::SubControl subControl) {
    return style->subControlRect(QStyle::CC_Slider, &option, subControl, &slider);
  };
  // Across the slider, parts are centred and halves are dropped: in a height of 30 the handle
  // starts at (30 - 21) / 2 = 4 and the groove at (30 - 4) / 2 = 13.
  const struct {
    const char *name;
    QRect actual;
    QRect expected;
  } rects[] = {
      {"groove", sliderRect(horizontal, QStyle::SC_SliderGroove),
       pick(QRect(0, 13, 200, 4), QRect(0, 19, 300, 6))},
      {"handle", sliderRect(horizontal, QStyle::SC_SliderHandle),
       pick(QRect(90, 4, 21, 21), QRect(134, 6, 32, 32))},
      {"handle with ticks", sliderRect(ticked, QStyle::SC_SliderHandle),
       pick(QRect(96, 4, 9, 21), QRect(143, 6, 14, 32))},
      {"tick marks", sliderRect(ticked, QStyle::SC_SliderTickmarks),
       pick(QRect(0, 4, 200, 21), QRect(0, 6, 300, 32))},
      {"vertical groove", sliderRect(vertical, QStyle::SC_SliderGroove),
       pick(QRect(13, 0, 4, 200), QRect(19, 0, 6, 300))},
      {"vertical handle", sliderRect(vertical, QStyle::SC_SliderHandle),
       pick(QRect(4, 45, 21, 21), QRect(6, 67, 32, 32))},
      {"layout item", style->subElementRect(QStyle::SE_SliderLayoutItem, &horizontal, &slider),
       horizontal.rect},
      {"tab's right button", style->subElementRect(QStyle::SE_TabBarTabRightButton, &tab, &slider),
       pick(QRect(79, 7, 16, 16), QRect(76, 7, 16, 16))},
      {"toolkit bar's first button",
       style->subControlRect(QStyle::CC_ScrollBar, &barOption, QStyle::SC_ScrollBarFirst, &bar),
       QRect(0, 0, 0, 0)},
      {"toolkit bar's last button",
       style->subControlRect(QStyle::CC_ScrollBar, &barOption, QStyle::SC_ScrollBarLast, &bar),
       QRect(0, 0, 0, 0)},
      {"plain bar's first button is the base style's",
       style->subControlRect(QStyle::CC_ScrollBar, &plainBarOption, QStyle::SC_ScrollBarFirst, &plainBar),
       base->subControlRect(QStyle::CC_ScrollBar, &plainBarOption, QStyle::SC_ScrollBarFirst, &plainBar)},
  };
  for (const auto &c : rects) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }

  // The handle lies over the groove and the tick band; its edges belong to it.
  const QRect handle = pick(QRect(90, 4, 21, 21), QRect(134, 6, 32, 32));
  // Lies inside the groove, which covers y 13 to 16 at 96 dpi and 19 to 24 at 144.
  const int grooveY = pick(14, 20);
  // QRect::right() is the last pixel inside, so at 96 dpi the handle spans x 90 to 110, and 89 and
  // 111 already hit the groove. The tick band answers even though this option has no ticks.
  const struct {
    const char *name;
    QPoint point;
    QStyle::SubControl expected;
  } hits[] = {
      {"handle's left edge", QPoint(handle.left(), grooveY), QStyle::SC_SliderHandle},
      {"handle's right edge", QPoint(handle.right(), grooveY), QStyle::SC_SliderHandle},
      {"handle's top edge", QPoint(handle.center().x(), handle.top()), QStyle::SC_SliderHandle},
      {"groove left of the handle", QPoint(handle.left() - 1, grooveY), QStyle::SC_SliderGroove},
      {"groove right of the handle", QPoint(handle.right() + 1, grooveY), QStyle::SC_SliderGroove},
      {"tick band above the groove", QPoint(10, handle.top()), QStyle::SC_SliderTickmarks},
      {"outside", QPoint(10, 0), QStyle::SC_None},
  };
  for (const auto &c : hits) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(style->hitTestComplexControl(QStyle::CC_Slider, &horizontal, c.point, &slider), c.expected);
  }
}

}  // namespace style_metric_table
