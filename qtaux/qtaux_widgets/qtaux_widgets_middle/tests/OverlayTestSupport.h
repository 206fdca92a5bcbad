#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "OverlayWidget.h"
#include "WaitUntil.h"

namespace overlay_test {

// Deletions a handler deferred run only in a real event loop, or when sent explicitly as here.
inline bool waitUntil(const std::function<bool()> &condition) {
  return test_support::waitUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return condition();
  });
}

// The overlay the widget lies in, if any.
inline OverlayWidget *overlayOf(QWidget *widget) {
  for (QObject *object = widget; object; object = object->parent()) {
    if (auto *overlay = qobject_cast<OverlayWidget *>(object)) {
      return overlay;
    }
  }
  return nullptr;
}

// A shown window that is the active one.
struct ActiveWindow {
  ActiveWindow() {
    window.resize(700, 500);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWidget window;
};

}  // namespace overlay_test
