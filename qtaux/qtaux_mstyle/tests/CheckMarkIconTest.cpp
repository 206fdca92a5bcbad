/*
 * Checks that the shared check mark icon loads without log messages and paints a black tick where
 * expected.
 */
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "impl/CheckMarkIcon.h"

namespace {

TEST(CheckMarkIcon, ABlackTickOnA16By16ViewBox) {
  // Capturing starts before the icon is requested, so messages logged while loading it are seen.
  test_support::LogCapture log;
  const SvgIcon &icon = mstyle_impl::checkMarkIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(log.isEmpty());
  // Repeated calls must return the same object.
  EXPECT_EQ(&icon, &mstyle_impl::checkMarkIcon());
  EXPECT_EQ(QSvgRenderer(icon.data()).viewBoxF(), QRectF(0, 0, 16, 16));

  const QImage image = icon.toImage(QSize(16, 16)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_TRUE(image.isGrayscale());
  // On the polyline's corners and along its strokes, and clear away from them.
  for (const QPoint on : {QPoint(12, 5), QPoint(6, 11), QPoint(3, 8), QPoint(9, 8), QPoint(5, 10)}) {
    SCOPED_TRACE(testing::Message() << on.x() << "," << on.y());
    // Half coverage is enough, since antialiasing softens the strokes.
    EXPECT_GE(qAlpha(image.pixel(on)), 128);
    EXPECT_EQ(qRed(image.pixel(on)), 0);
  }
  for (const QPoint off : {QPoint(1, 1), QPoint(14, 14), QPoint(3, 3), QPoint(12, 11)}) {
    SCOPED_TRACE(testing::Message() << off.x() << "," << off.y());
    EXPECT_EQ(qAlpha(image.pixel(off)), 0);
  }
}

}  // namespace
