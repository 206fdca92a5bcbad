/*
 * Saves pixmaps as PNG files and brings widgets on screen for a capture. A failed save is returned
 * to the caller, while a window that fails to appear or activate is only reported.
 */
#include "Screenshot.h"

#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace test_support {

bool savePng(const QPixmap &pixmap, const QString &path) {
  if (pixmap.isNull() || !pixmap.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("wrote %s (%dx%d)\n", qPrintable(path), pixmap.width(), pixmap.height());
  return true;
}

void showAndActivate(QWidget *window) {
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) {
    std::fprintf(stderr, "the window was not exposed\n");
  }
  // Activation is asked for after the wait for exposure.
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    std::fprintf(stderr, "the window did not become active\n");
  }
}

}  // namespace test_support
