#include <gtest/gtest.h>

#include <QLayout>

#include "InfoButton.h"
#include "MCheckBox.h"
#include "MButtonStyleTitleBar.h"
#include "OverlayWidget.h"

namespace {

// 96-dpi lengths scaled by 1.5: icon 24, margins 3 and 6.
TEST(Sizes144, ButtonsAndOverlayMargin) {
  ASSERT_EQ(QWidget().logicalDpiX(), 144);
  InfoButton info(QStringLiteral("Text"));
  EXPECT_EQ(info.sizeHint(), QSize(30, 30));
  MButton title(info.svgIcon());
  title.setButtonStyle(MButtonStyleTitleBar::global());
  EXPECT_EQ(title.sizeHint(), QSize(48, 48));
  QWidget window;
  OverlayWidget overlay(&window);
  EXPECT_EQ(overlay.margin(), 30);
}

// The focus frame's margins are 2 scaled (3), and the layout keeps one pixel more.
TEST(Sizes144, CheckBoxFocusFrameMargins) {
  MCheckBox box(QStringLiteral("Text"));
  EXPECT_EQ(box.layout()->contentsMargins(), QMargins(4, 4, 4, 4));
}

}  // namespace
