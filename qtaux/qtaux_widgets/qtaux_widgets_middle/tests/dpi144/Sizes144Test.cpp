#include <gtest/gtest.h>

#include "InfoButton.h"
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

}  // namespace
