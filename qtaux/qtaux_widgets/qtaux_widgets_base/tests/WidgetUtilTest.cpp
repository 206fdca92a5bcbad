/*
 * Exercises the widget helpers on real windows: the search for the next focus widget in a
 * container, the visibility toggle, the frame margins and the null check for a window handle. The
 * focus tests build a fresh form each, so disabling a field in one does not reach the other.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WidgetUtil.h"

namespace {

using test_support::LogCapture;

// before | container { a, b (no focus), c (hidden), d (disabled), e } | after, in focus-chain order.
struct FocusForm {
  FocusForm() {
    auto *layout = new QVBoxLayout(&window);
    // New widgets join the end of the window's focus chain, so the order of creation here is the
    // order the tests rely on.
    before = new QLineEdit(&window);
    layout->addWidget(before);
    container = new QWidget(&window);
    layout->addWidget(container);
    auto *inner = new QVBoxLayout(container);
    for (QLineEdit **field : {&a, &b, &c, &d, &e}) {
      *field = new QLineEdit(container);
      inner->addWidget(*field);
    }
    after = new QLineEdit(&window);
    layout->addWidget(after);
    // One reason per field to be passed over. The explicit hide() comes before the window is shown
    // and keeps c hidden when show() reveals the other children.
    b->setFocusPolicy(Qt::NoFocus);
    c->hide();
    d->setEnabled(false);
    window.show();
  }

  // Owns the container and the fields through the parent chain; the pointers below do not own
  // them.
  QWidget window;
  QWidget *container = nullptr;
  QLineEdit *before = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr,
            *after = nullptr;
};

TEST(WidgetUtil, NextFocusWidgetStaysInsideTheContainerAndWrapsOnRequest) {
  FocusForm form;
  const struct {
    const char *name;
    QWidget *start;
    bool next;
    bool wrap;
    QWidget *expected;
  } cases[] = {
      {"forward skips the unfit", form.a, true, false, form.e},
      {"forward off the end", form.e, true, false, nullptr},
      {"forward wraps to the first", form.e, true, true, form.a},
      {"backward off the start", form.a, false, false, nullptr},
      {"backward wraps to the last", form.a, false, true, form.e},
      {"backward skips the unfit", form.e, false, false, form.a},
      {"no start: from the container itself", nullptr, true, false, form.a},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WidgetUtil::nextFocusWidget(form.container, c.start, c.next, c.wrap), c.expected);
  }
}

TEST(WidgetUtil, NextFocusWidgetWithTheStartAsOnlyCandidate) {
  FocusForm form;
  // With e disabled, a is the sole fit field; even with wrapping the search gives null rather than
  // the start itself.
  form.e->setEnabled(false);
  EXPECT_EQ(WidgetUtil::nextFocusWidget(form.container, form.a, true, false), nullptr);
  EXPECT_EQ(WidgetUtil::nextFocusWidget(form.container, form.a, true, true), nullptr);
}

TEST(WidgetUtil, ToggleHidesAShownWindowAndRestoresAMinimizedOne) {
  QWidget window;
  toggleWindowVisibility(&window);
  EXPECT_TRUE(window.isVisible());
  toggleWindowVisibility(&window);
  EXPECT_FALSE(window.isVisible());

  window.show();
  window.setWindowState(Qt::WindowMinimized);
  // Qt counts a minimized window as visible, so a toggle that went by isVisible() alone would hide
  // it here instead of restoring it.
  ASSERT_TRUE(window.isMinimized());
  toggleWindowVisibility(&window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
}

TEST(WidgetUtil, FrameMarginsOfAChildAreZero) {
  QWidget window;
  QWidget child(&window);
  window.show();
  EXPECT_EQ(WidgetUtil::frameMargins(&child), QMargins());
  const QMargins margins = WidgetUtil::frameMargins(&window);
  // Frame sizes depend on the platform, so the test checks the relation instead of numbers: the
  // outer size less the margins is the inner size.
  EXPECT_EQ(window.frameGeometry().marginsRemoved(margins).size(), window.geometry().size());
}

TEST(WidgetUtil, WindowFrameModeChecksOnlyForANullWindowHere) {
  QWidget window;
  window.show();
  // The handle exists once show() has created the native window; without it the first call below
  // would be a null call as well.
  ASSERT_NE(window.windowHandle(), nullptr);
  // Starts after show(), so messages from opening the window do not count.
  LogCapture capture;
  WidgetUtil::setWindowFrameDarkMode(window.windowHandle(), true);
  EXPECT_TRUE(capture.isEmpty());
  WidgetUtil::setWindowFrameDarkMode(nullptr, false);
  EXPECT_EQ(capture.texts(QtCriticalMsg), QStringList{"window argument in NULL"});
}

}  // namespace
