/*
 * Checks window, menu and title bar lengths at 144 dpi, where each is 1.5 times its 96-dpi value,
 * written out in pixels. It needs the environment set by this directory's main().
 */
#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSettings>
#include <gtest/gtest.h>

#include "ActionWidget.h"
#include "ToolWidgetTitleBar.h"
#include "UiPrefs.h"
#include "WidgetUiPrefsKeeper.h"
#include "impl/ActionWidgetIcon.h"
#include "impl/MMenuSection.h"

namespace {

// 96-dpi lengths of windows and menus scaled by 1.5.
TEST(ToolSizes144, WindowSizesAreScaled) {
  // At another dpi the numbers below would all be wrong, so the test stops here.
  ASSERT_EQ(QWidget().logicalDpiX(), 144);
  QSettings().clear();
  QWidget window;
  UiPrefs("", "W").loadWindowGeometry(QSize(-1, -1), QSize(-1, -1), &window);
  // The fallback of 320 x 200 times 1.5.
  EXPECT_EQ(window.size(), QSize(480, 300));

  QWidget kept;
  new WidgetUiPrefsKeeper("", "K", QSize(10, 10), QSize(5, 5), &kept);
  kept.show();
  // The lower bound of 160 becomes 240; the sizes passed in are far below it.
  EXPECT_EQ(kept.size(), QSize(240, 240));
  QSettings().clear();
}

TEST(ToolSizes144, MenuAndTitleBarLengthsAreScaled) {
  QAction plain("Row");
  ActionWidget row(&plain);
  EXPECT_EQ(row.minimumWidth(), 144);
  EXPECT_EQ(row.iconPart()->size(), QSize(24, 24));
  // 10 and 16 scaled: 10 * 1.5 = 15 and 16 * 1.5 = 24.
  EXPECT_EQ(row.layout()->contentsMargins(), QMargins(15, 15, 24, 15));
  EXPECT_EQ(row.layout()->spacing(), 12);

  QAction separator;
  separator.setSeparator(true);
  ActionWidget bar(&separator);
  EXPECT_EQ(bar.height(), 6);

  mmenu_impl::MMenuSection section;
  EXPECT_EQ(section.minimumWidth(), 210);

  QWidget tool;
  ToolWidgetTitleBar titleBar(&tool, nullptr);
  auto *layout = qobject_cast<QHBoxLayout *>(titleBar.layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->spacing(), 9);
  // itemAt(0) must be a spacer, or the width check below would dereference null.
  ASSERT_NE(layout->itemAt(0)->spacerItem(), nullptr);
  EXPECT_EQ(layout->itemAt(0)->spacerItem()->sizeHint().width(), 15);
}

}  // namespace
