/*
 * Checks conversion between logical lengths at 96 dpi and device lengths, covering the neutral
 * default, equality, separate axes and a high-density image.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "DpiMetrics.h"

namespace {

TEST(DpiMetrics, DefaultLeavesEveryValueUnchanged) {
  const DpiMetrics metrics;
  EXPECT_EQ(metrics, DpiMetrics(nullptr));
  EXPECT_EQ(metrics, DpiMetrics(96, 96, 1.0));
  for (int value : {-3, 0, 1, 7, 8, 1000}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(metrics.scaled(value), value);
    EXPECT_EQ(metrics.unscaled(value), value);
    // The quarter shows that the floating-point form does not round.
    EXPECT_DOUBLE_EQ(metrics.scaledF(value + 0.25), value + 0.25);
  }
  EXPECT_EQ(metrics.scaled(QSize(3, 4)), QSize(3, 4));
  EXPECT_EQ(metrics.scaledF(QMarginsF(1, 2, 3, 4)), QMarginsF(1, 2, 3, 4));
  EXPECT_EQ(DpiMetrics::physicalDpi(nullptr), 96);
}

TEST(DpiMetrics, EveryFieldTellsValuesApart) {
  // Each pair differs in a single field.
  EXPECT_NE(DpiMetrics(96, 96, 1.0), DpiMetrics(97, 96, 1.0));
  EXPECT_NE(DpiMetrics(96, 96, 1.0), DpiMetrics(96, 97, 1.0));
  EXPECT_NE(DpiMetrics(96, 96, 1.0), DpiMetrics(96, 96, 1.5));
}

TEST(DpiMetrics, AxesScaleByTheirOwnDpi) {
  // Integer lengths follow the vertical DPI, the floating-point forms each their own axis.
  const DpiMetrics metrics(192, 144, 1.0);
  // 144 / 96 = 1.5 takes 8 to 12 in both directions, whereas 192 / 96 = 2 applies to horizontal
  // floating-point values. Margins are left, top, right, bottom, hence 2, 1.5, 2, 1.5.
  EXPECT_EQ(metrics.scaled(QSize(8, 8)), QSize(12, 12));
  EXPECT_DOUBLE_EQ(metrics.scaledF(1.0), 2.0);
  EXPECT_EQ(metrics.scaledF(QSizeF(1, 1)), QSizeF(2, 1.5));
  EXPECT_EQ(metrics.scaledF(QMarginsF(1, 1, 1, 1)), QMarginsF(2, 1.5, 2, 1.5));
  EXPECT_EQ(metrics.unscaled(3), 2);  // 1.5 rounds away from zero
}

TEST(DpiMetrics, PhysicalDpiOfAnImageCountsItsPixelRatio) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.setDevicePixelRatio(1.5);
  // 3780 dots per metre * 0.0254 is about 96 dpi, and the ratio of 1.5 makes it 144.
  image.setDotsPerMeterX(3780);  // 96 dpi
  image.setDotsPerMeterY(3780);
  EXPECT_EQ(DpiMetrics::physicalDpi(&image), 144);
  EXPECT_DOUBLE_EQ(DpiMetrics(&image).devicePixelRatio, 1.5);
}

}  // namespace
