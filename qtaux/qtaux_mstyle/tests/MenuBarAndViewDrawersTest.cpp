/*
 * Paints menu items, sliders, scroll bars, tab bar parts and header sections into transparent
 * images and measures the ink they leave. The fixture's render helper makes the image and painter
 * and returns the result; small scanners then turn it into rows, columns or pixel counts. Most
 * expectations are therefore positions worked out from the layout, with a little room for glyph
 * shapes and antialiasing. Two tests go round the usual path: one spies on the base style to see a
 * plain scroll bar passed on, the other calls a drawer directly to provoke its log message.
 */
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>
#include <QStyleOptionTab>
#include <gtest/gtest.h>

#include "ColorUtil.h"
#include "LogCapture.h"
#include "MPalette.h"
#include "MScrollBar.h"
#include "StyleTestSupport.h"
#include "impl/MStyleImpl.h"
#include "impl/StyleDrawer.h"
#include "impl/TabBarDrawer.h"

namespace {

using test_support::LogCapture;

const MPalette &palette() { return *MPalette::global(); }

class MenuBarAndViewDrawers : public testing::Test {
 protected:
  // The size is in logical units; at ratio 1.5 the returned image has one and a half times as many
  // device pixels each way. The painter passed to draw is valid only during that call.
  template <typename Draw>
  QImage render(const QSize &size, Draw draw, double ratio = 1.0) {
    QImage image = blankImage(size, ratio);
    QPainter painter(&image);
    draw(&painter);
    return image;
  }

  std::unique_ptr<MStyle> m_style{MStyle::create(QStyleFactory::create(QStringLiteral("Fusion")))};
};

// Rows of device pixels that hold any ink.
QList<int> inkRows(const QImage &image) {
  QList<int> rows;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) {
        rows.append(y);
        // One inked pixel is enough, so each row is listed once.
        break;
      }
    }
  }
  return rows;
}

TEST_F(MenuBarAndViewDrawers, MenuSeparatorIsOneDevicePixelAtOneAndAHalf) {
  QMenu menu;
  QStyleOptionMenuItem option;
  option.initFrom(&menu);
  option.menuItemType = QStyleOptionMenuItem::Separator;
  option.rect = QRect(0, 0, 40, 10);
  // At this ratio a line one logical unit high would cover 1.5 device pixels and so touch two
  // rows.
  const QImage image = render(
      QSize(40, 10),
      [&](QPainter *painter) { m_style->drawControl(QStyle::CE_MenuItem, &option, painter, &menu); }, 1.5);
  ASSERT_EQ(image.size(), QSize(60, 15));
  const QList<int> rows = inkRows(image);
  // Stops the test before first() is called on an empty list.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_NEAR_COLOR(image.pixelColor(30, rows.first()), palette().separator());
}

// A tab in the text separates the label from the shortcut, so "Open\tCtrl+O" is one item with two
// parts.
QStyleOptionMenuItem menuItem(const QMenu &menu, const QString &text, const QRect &rect) {
  QStyleOptionMenuItem option;
  option.initFrom(&menu);
  option.menuItemType = QStyleOptionMenuItem::Normal;
  option.text = text;
  option.rect = rect;
  return option;
}

// The first and last columns with ink.
std::pair<int, int> inkColumns(const QImage &image) {
  const QRect bounds = inkBounds(image, qRgba(0, 0, 0, 0));
  return {bounds.left(), bounds.right()};
}

TEST_F(MenuBarAndViewDrawers, MenuItemLabelLeftAndShortcutRightInOneRow) {
  QMenu menu;
  const QStyleOptionMenuItem both = menuItem(menu, QStringLiteral("Open\tCtrl+O"), QRect(0, 0, 200, 24));
  const QStyleOptionMenuItem label = menuItem(menu, QStringLiteral("Open"), QRect(0, 0, 200, 24));
  const auto draw = [&](const QStyleOptionMenuItem &option) {
    return render(option.rect.size(), [&](QPainter *painter) {
      m_style->drawControl(QStyle::CE_MenuItem, &option, painter, &menu);
    });
  };
  // The item without a shortcut shows where the label's ink ends, which the combined image alone
  // could not tell.
  const QImage labelOnly = draw(label);
  const QImage withShortcut = draw(both);
  // The label starts after the 1 + 4 unit margins, the 16-unit icon cell and an 8-unit gap.
  const auto [labelLeft, labelRight] = inkColumns(labelOnly);
  // 1 + 4 + 16 + 8 = 29 is the first column open to the label. The glyph may start a little later
  // because of its side bearing, hence the range up to 32.
  EXPECT_GE(labelLeft, 29);
  EXPECT_LE(labelLeft, 32);
  EXPECT_LT(labelRight, 100);
  // The shortcut ends at the content's right edge: 1 + 2 units inside the item.
  const auto [left, right] = inkColumns(withShortcut);
  EXPECT_EQ(left, labelLeft);
  // Three units off the right of a 200-wide item leave column 196 as the last one. The lower bound
  // of 190 shows that the shortcut is right-aligned.
  EXPECT_LE(right, 196);
  EXPECT_GE(right, 190);
  // The search begins one column after the label's last ink, so only the shortcut is measured.
  const QRect shortcutInk = inkBounds(withShortcut, 0, QRect(labelRight + 1, 0, 200 - labelRight - 1, 24));
  const QRect labelInk = inkBounds(labelOnly, 0);
  // Two spans overlap when each one starts no later than the other ends, which holds for texts on
  // the same row.
  EXPECT_TRUE(shortcutInk.top() <= labelInk.bottom() && labelInk.top() <= shortcutInk.bottom());
}

TEST_F(MenuBarAndViewDrawers, CheckedExclusiveMenuItemShowsTheDotWithoutRing) {
  QMenu menu;
  QStyleOptionMenuItem option = menuItem(menu, QStringLiteral("Radio"), QRect(0, 0, 120, 24));
  option.checkType = QStyleOptionMenuItem::Exclusive;
  option.checked = true;
  const QImage image = render(option.rect.size(), [&](QPainter *painter) {
    m_style->drawControl(QStyle::CE_MenuItem, &option, painter, &menu);
  });
  // The indicator's box is (7, 6, 12, 12): the ring would run through its inset edge.
  EXPECT_EQ(image.pixelColor(8, 12).alpha(), 0);
  EXPECT_EQ(image.pixelColor(13, 7).alpha(), 0);
  // The centre of the box is (7 + 6, 6 + 6) = (13, 12), where the dot must cover the pixel fully.
  EXPECT_NEAR_COLOR(image.pixelColor(13, 12), palette().text(0));
}

// Value and position are set alike, so the handle stands at the value as it does when no drag is
// under way. All subcontrols are requested, so the groove, handle and ticks are painted in one
// call.
QStyleOptionSlider sliderOption(const QSlider &slider, const QRect &rect, int minimum, int maximum, int value,
                                QSlider::TickPosition ticks = QSlider::NoTicks, int interval = 0) {
  QStyleOptionSlider option;
  option.initFrom(&slider);
  option.orientation = Qt::Horizontal;
  option.rect = rect;
  option.minimum = minimum;
  option.maximum = maximum;
  option.sliderValue = value;
  option.sliderPosition = value;
  option.tickPosition = ticks;
  option.tickInterval = interval;
  option.subControls = QStyle::SC_All;
  return option;
}

int bluePixels(const QImage &image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor color = image.pixelColor(x, y);
      // The margin of 60 keeps greys and faint tints out of the count. The bool adds 0 or 1.
      count += color.alpha() > 0 && color.blue() > color.red() + 60;
    }
  }
  return count;
}

TEST_F(MenuBarAndViewDrawers, SliderFillsTheGrooveUpToTheHandleOnlyWithoutTicks) {
  QSlider slider;
  const struct {
    const char *name;
    int value;
    QSlider::TickPosition ticks;
    bool filled;
  } cases[] = {
      {"at the minimum", 0, QSlider::NoTicks, false},
      {"half way", 50, QSlider::NoTicks, true},
      {"half way with ticks", 50, QSlider::TicksBelow, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QStyleOptionSlider option =
        sliderOption(slider, QRect(0, 0, 200, 30), 0, 100, c.value, c.ticks, 10);
    const QImage image = render(option.rect.size(), [&](QPainter *painter) {
      m_style->drawComplexControl(QStyle::CC_Slider, &option, painter, &slider);
    });
    // At the minimum the count must be zero although the handle is painted, so the handle itself
    // must not count as blue.
    EXPECT_EQ(bluePixels(image) > 0, c.filled);
  }
}

TEST_F(MenuBarAndViewDrawers, SliderTicksStandAtBothEndsAndOnEveryFullInterval) {
  QSlider slider;
  // Range 10 with interval 3: count 3, so two inner ticks, shifted by half of the remainder's share.
  const QStyleOptionSlider option =
      sliderOption(slider, QRect(0, 0, 200, 40), 0, 10, 2, QSlider::TicksBothSides, 3);
  const QImage image = render(option.rect.size(), [&](QPainter *painter) {
    m_style->drawComplexControl(QStyle::CC_Slider, &option, painter, &slider);
  });
  const QRect handle = m_style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
  // The 9-unit handle leaves 200 - 9 = 191 units to move in, and value 2 of 10 puts it at 38.2,
  // rounded to 38. The scan below relies on this rectangle.
  ASSERT_EQ(handle, QRect(38, 9, 9, 21));
  // Row 17 crosses the 8-unit ticks around the groove's centre (20) above the 4-unit groove.
  QList<int> starts;
  bool inTick = false;
  for (int x = 0; x < image.width(); ++x) {
    // The handle spans rows 9 to 29 and so crosses row 17 too. Its columns, with one more on each
    // side for antialiasing, are skipped: x 37 to 47.
    const bool ink = qAlpha(image.pixel(x, 17)) > 0 && (x < handle.left() - 1 || x > handle.right() + 1);
    if (ink && !inTick) {
      // Only the step from no ink to ink is recorded, so a tick several pixels wide counts once.
      starts.append(x);
    }
    inTick = ink;
  }
  ASSERT_EQ(starts.size(), 4) << starts.size();
  // Space 191, step 57.3, offset 9.55; the ticks lie on 3, 73.35, 130.65 and 197.
  const int centres[] = {3, 73, 130, 197};
  // The step is 191 x 3 / 10 = 57.3, and the offset is half of the 19.1 that the one leftover unit
  // of the range takes up. A tick's ink begins about one pixel left of its centre, with one pixel
  // of tolerance.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(starts[i], centres[i] - 1, 1) << i;
  }
}

TEST_F(MenuBarAndViewDrawers, ToolkitScrollBarDrawsOnlyItsThumbOthersGoToTheBase) {
  OpenScrollBar bar(Qt::Vertical);
  bar.resize(8, 200);
  bar.setRange(0, 100);
  bar.setPageStep(20);
  for (const bool hovered : {false, true}) {
    SCOPED_TRACE(hovered);
    QStyleOptionSlider option = bar.option();
    option.subControls = QStyle::SC_All;  // as the bar's paint event asks
    // Written for both values, so the result does not depend on where the mouse happens to be.
    option.state.setFlag(QStyle::State_MouseOver, hovered);
    const QImage image = render(option.rect.size(), [&](QPainter *painter) {
      m_style->drawComplexControl(QStyle::CC_ScrollBar, &option, painter, &bar);
    });
    const QRect thumb =
        m_style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    const QRect ink = inkBounds(image, 0);
    // Ink outside the thumb would mean that a groove or line buttons were painted too.
    EXPECT_TRUE(thumb.contains(ink)) << ink.y() << " " << ink.height();
    // Across the thumb's middle the alpha adds up to its thickness times the thumb's alpha.
    double coverage = 0;
    for (int x = 0; x < image.width(); ++x) {
      coverage += qAlpha(image.pixel(x, thumb.center().y()));
    }
    // Five fully covered columns add up to five times the thumb's alpha, and a half-covered edge
    // column adds half of it, so the quotient is the thickness even when the edges fall between
    // pixels. Hovering widens the thumb from 5 to the bar's full 8.
    EXPECT_NEAR(coverage / option.palette.color(QPalette::Button).alpha(), hovered ? 8.0 : 5.0, 0.3);
  }

  SpiedStyle spied;
  QScrollBar plain(Qt::Vertical);
  QStyleOptionSlider option;
  option.initFrom(&plain);
  option.orientation = Qt::Vertical;
  render(QSize(10, 10), [&](QPainter *painter) {
    spied.style->drawComplexControl(QStyle::CC_ScrollBar, &option, painter, &plain);
  });
  // An ordinary QScrollBar must be passed on exactly once, although a drawer declares
  // CC_ScrollBar.
  EXPECT_EQ(spied.base->callsOf(BaseCall::Complex, QStyle::CC_ScrollBar).size(), 1u);
}

TEST_F(MenuBarAndViewDrawers, TabBarLogsElementsItDoesNotDraw) {
  // The cast relies on MStyle::create() returning an MStyleImpl, which gives access to the list of
  // drawers.
  const auto *style = static_cast<const mstyle_impl::MStyleImpl *>(m_style.get());
  // Index 14 is the tab bar drawer's place in the dispatch order. The assertion after it stops the
  // test if the order has changed.
  const mstyle_impl::StyleDrawer *tabBar = style->drawers().at(14);
  ASSERT_NE(dynamic_cast<const mstyle_impl::TabBarDrawer *>(tabBar), nullptr);
  QStyleOptionTab option;
  option.rect = QRect(0, 0, 40, 20);
  LogCapture capture;
  const QImage image = render(option.rect.size(), [&](QPainter *painter) {
    // Called on the drawer itself, because it does not declare this element and the style would
    // not route it here.
    tabBar->drawControl(QStyle::CE_TabBarTabShape, &option, painter, nullptr);
  });
  EXPECT_EQ(capture.texts(QtCriticalMsg),
            QStringList{QStringLiteral("Unexpected paint request of control element: CE_TabBarTabShape")});
  // The request is only logged; nothing may be painted.
  EXPECT_TRUE(inkBounds(image, 0).isNull());
}

TEST_F(MenuBarAndViewDrawers, PressedHeaderSectionIsDarkWithoutLines) {
  QHeaderView header(Qt::Horizontal);
  const QColor base = header.palette().color(QPalette::Base);
  const struct {
    const char *name;
    QStyle::State state;
    // Where the middle and the right edge share a colour, the section has no divider lines; only
    // the plain case lays the separator over the base. darker(200) halves the brightness.
    QColor middle;
    QColor rightEdge;
  } cases[] = {
      {"pressed", QStyle::State_Sunken, palette().accentHover().darker(200),
       palette().accentHover().darker(200)},
      {"hovered", QStyle::State_MouseOver, palette().accentHover(), palette().accentHover()},
      {"plain", QStyle::State_None, base, ColorUtil::compose({base, palette().separator()})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStyleOptionHeader option;
    option.initFrom(&header);
    // Adds to the widget's own flags, so the section stays enabled in all three cases.
    option.state |= c.state;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 60, 20);
    const QImage image = render(option.rect.size(), [&](QPainter *painter) {
      m_style->drawControl(QStyle::CE_HeaderSection, &option, painter, &header);
    });
    EXPECT_NEAR_COLOR(image.pixelColor(30, 10), c.middle);
    EXPECT_NEAR_COLOR(image.pixelColor(59, 10), c.rightEdge);
    // The bottom edge, row 19, is expected to match the right edge, column 59.
    EXPECT_NEAR_COLOR(image.pixelColor(30, 19), c.rightEdge);
  }
}

}  // namespace
