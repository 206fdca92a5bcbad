/*
 * Checks the arithmetic of DpiMetrics on a 144-dpi display, where sizes designed for 96 dpi grow
 * by 144/96 = 1.5 and halves round away from zero.
 */
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "DpiMetrics.h"

namespace {

TEST(DpiMetrics144, WidgetScalesByOneAndAHalf) {
  QWidget widget;
  const DpiMetrics metrics(&widget);
  // The numbers below hold only at this resolution, so the test stops here on another display.
  ASSERT_EQ(metrics, DpiMetrics(144, 144, 1.0));
  EXPECT_EQ(DpiMetrics::physicalDpi(&widget), 144);
  EXPECT_EQ(DpiMetrics::physicalDpi(nullptr), 144);

  const struct {
    int designed;
    int scaled;
  } cases[] = {{8, 12}, {7, 11}, {1, 2}, {0, 0}, {-1, -2}, {-7, -11}, {16, 24}};
  // For example, 7 gives 10.5 and then 11, and -1 gives -1.5 and then -2.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.designed);
    EXPECT_EQ(metrics.scaled(c.designed), c.scaled);
  }
  EXPECT_EQ(metrics.scaled(QSize(7, 1)), QSize(11, 2));
  EXPECT_EQ(metrics.scaled(QMargins(1, 7, 8, 3)), QMargins(2, 11, 12, 5));
  EXPECT_EQ(metrics.margins(7), QMargins(11, 11, 11, 11));
  EXPECT_EQ(metrics.margins(1, 7), QMargins(2, 11, 2, 11));
  EXPECT_EQ(metrics.square(5), QSize(8, 8));
  EXPECT_EQ(metrics.size(7, 8), QSize(11, 12));
  EXPECT_DOUBLE_EQ(metrics.scaledF(7.0), 10.5);
  EXPECT_EQ(metrics.scaledF(QSizeF(1, 3)), QSizeF(1.5, 4.5));
  // 11 / 1.5 = 7.33 rounds to 7, which undoes scaled(7).
  EXPECT_EQ(metrics.unscaled(11), 7);
  EXPECT_EQ(metrics.unscaled(12), 8);
}

}  // namespace
