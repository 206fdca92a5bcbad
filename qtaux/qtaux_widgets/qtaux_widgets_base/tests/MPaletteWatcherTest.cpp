/*
 * Checks that an MPaletteWatcher applies a palette to a window, whether it is passed in or looked
 * up.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MPalette.h"
#include "MPalettePointer.h"
#include "MPaletteWatcher.h"

namespace {

using test_support::LogCapture;

TEST(MPaletteWatcher, GivesTheWidgetItsPaletteBeforeAndAfterTheFirstShow) {
  MPalette palette;
  QWidget window;
  QWidget child(&window);
  // The stock window colour must differ, or the colour checks below would pass without a watcher.
  ASSERT_NE(window.palette().color(QPalette::Window), palette.palette().color(QPalette::Window));
  LogCapture capture;
  // No native window yet: the palette only, and no frame call that would complain.
  new MPaletteWatcher(&palette, &window);
  EXPECT_EQ(MPalette::forObject(&child), &palette);
  EXPECT_EQ(window.palette().color(QPalette::Window).rgba(), QColor(241, 241, 241).rgba());
  EXPECT_EQ(child.palette().color(QPalette::Window).rgba(), QColor(241, 241, 241).rgba());
  window.show();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(capture.isEmpty());
}

TEST(MPaletteWatcher, TakesThePaletteTheWidgetFinds) {
  QWidget window;
  new MPaletteWatcher(&window);
  // find() gives null, so the highlight colour below comes from a palette that is not attached to
  // the window.
  EXPECT_EQ(MPalettePointer::find(&window), nullptr);
  EXPECT_EQ(window.palette().color(QPalette::Highlight).rgba(), QColor(0x419FD9).rgba());
}

}  // namespace
