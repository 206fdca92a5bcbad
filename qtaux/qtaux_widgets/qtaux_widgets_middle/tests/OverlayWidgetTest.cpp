/*
 * Drives OverlayWidget, PopupBox and PopupBoxSection as real child widgets of small windows and
 * checks geometry, input blocking, closing and painting. Input is sent straight to the overlay by
 * clickAt or QTest, so the outcome doesn't depend on the real pointer. Closing goes through
 * deferred deletion: a test triggers it, calls runDeferredDeletes and then looks at a QPointer,
 * which turns null once the object is gone. The PopupBox tests reach the overlay through the box's
 * scroll area, whose parent it is.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "MScrollArea.h"
#include "OverlayWidget.h"
#include "PopupBox.h"
#include "PopupBoxSection.h"
#include "SendMouse.h"

namespace {

class Hosted : public QWidget {
 public:
  // The two hints differ on purpose: the placement table below needs a preferred size to shrink
  // from and a smaller minimum at which shrinking stops.
  QSize sizeHint() const override { return QSize(100, 50); }
  QSize minimumSizeHint() const override { return QSize(60, 30); }
};

// Records the input events that reach it.
class Window : public QWidget {
 public:
  QList<QEvent::Type> received;

 protected:
  // A mouse or wheel event that a child ignores is passed on to its parent, so an entry here means
  // that the overlay let one through.
  bool event(QEvent *event) override {
    switch (event->type()) {
      case QEvent::Wheel:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        received.append(event->type());
        break;
      default:
        break;
    }
    return QWidget::event(event);
  }
};

TEST(OverlayWidget, PlacesTheHostedWidgetInsideTheMargin) {
  struct Case {
    const char *name;
    QSize window;
    QPoint anchor;
    QRect geometry;
    bool maximized;
  };
  // The margin is 20 at each side, and a null anchor means centred: (400 - 100) / 2 = 150 and (300
  // - 50) / 2 = 125. An anchor too far right or down is pulled back to 400 - 20 - 100 = 280 and
  // 300 - 20 - 50 = 230. A width of 120 leaves 120 - 40 = 80, still at least the minimum of 60; a
  // width of 99 leaves 59, so the hosted widget drops the margin and fills the window.
  const Case cases[] = {
      {"centred", QSize(400, 300), QPoint(), QRect(150, 125, 100, 50), false},
      {"anchor inside", QSize(400, 300), QPoint(100, 90), QRect(100, 90, 100, 50), false},
      {"anchor in the top-left margin", QSize(400, 300), QPoint(5, 3), QRect(20, 20, 100, 50), false},
      {"anchor near the bottom-right", QSize(400, 300), QPoint(350, 280), QRect(280, 230, 100, 50), false},
      {"narrower than the hint", QSize(120, 300), QPoint(), QRect(20, 125, 80, 50), false},
      {"lower than the hint", QSize(400, 70), QPoint(), QRect(150, 20, 100, 30), false},
      {"narrower than the minimum", QSize(99, 300), QPoint(50, 50), QRect(0, 0, 99, 300), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(c.window);
    window.show();
    auto *overlay = new OverlayWidget(&window);
    EXPECT_EQ(overlay->geometry(), QRect(QPoint(0, 0), c.window));
    auto *hosted = new Hosted;
    overlay->setHostedWidget(hosted, c.anchor);
    EXPECT_EQ(hosted->geometry(), c.geometry);
    EXPECT_EQ(overlay->isHostedWidgetCurrentlyMaximized(), c.maximized);
    // Closing the hosted widget has to delete it as well, so the overlay sets this attribute on
    // it.
    EXPECT_TRUE(hosted->testAttribute(Qt::WA_DeleteOnClose));
  }
}

TEST(OverlayWidget, MaximizedSignalFiresOncePerChange) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  auto *overlay = new OverlayWidget(&window);
  overlay->setHostedWidget(new Hosted);
  QSignalSpy changed(overlay, &OverlayWidget::hostedWidgetCurrentlyMaximizedChanged);
  // 90 leaves 90 - 40 = 50, under the minimum width of 60, so this maximizes. 80 keeps that state
  // and must not signal again, though the overlay still follows the size.
  window.resize(90, 300);
  window.resize(80, 300);
  EXPECT_EQ(overlay->size(), QSize(80, 300));
  window.resize(400, 300);
  window.resize(380, 300);
  // At 380 the hosted widget fits, so only this setting can cause the third signal.
  overlay->setHostedWidgetAlwaysMaximized(true);
  ASSERT_EQ(changed.count(), 3);
  EXPECT_TRUE(changed.at(0).at(0).toBool());
  EXPECT_FALSE(changed.at(1).at(0).toBool());
  EXPECT_TRUE(changed.at(2).at(0).toBool());
  EXPECT_EQ(overlay->hostedWidget()->geometry(), QRect(0, 0, 380, 300));
}

TEST(OverlayWidget, InputNeverReachesTheWindowBelow) {
  Window window;
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto *overlay = new OverlayWidget(&window);
  overlay->setHostedWidget(new Hosted);
  // The point (5, 5) lies in the margin, outside the hosted widget at (150, 125), so the overlay
  // itself has to consume the event.
  QWheelEvent wheel(QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(overlay, &wheel);
  clickAt(overlay, QPoint(5, 5));
  QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(window.received.isEmpty()) << window.received.size();
}

TEST(OverlayWidget, ClosesOnEscapeOnClickOutsideAndWithItsHostedWidget) {
  QWidget window;
  window.resize(400, 300);
  window.show();

  QPointer<OverlayWidget> escaped = new OverlayWidget(&window);
  QPointer<QWidget> hosted = new Hosted;
  escaped->setHostedWidget(hosted);
  QTest::keyClick(escaped, Qt::Key_Escape);
  // Without this the QPointers would still be set, as no event loop runs between the key press and
  // the checks.
  runDeferredDeletes();
  EXPECT_TRUE(escaped.isNull());
  EXPECT_TRUE(hosted.isNull());

  QPointer<OverlayWidget> kept = new OverlayWidget(&window);
  kept->setHostedWidget(new Hosted);
  kept->setCloseOnEscape(false);
  QTest::keyClick(kept, Qt::Key_Escape);
  clickAt(kept, QPoint(5, 5));  // click outside is off by default
  runDeferredDeletes();
  ASSERT_FALSE(kept.isNull());
  kept->setCloseOnClickOutside(true);
  // Sent to the overlay, but at a point inside the hosted widget's rectangle, so it doesn't count
  // as a click outside.
  clickAt(kept, kept->hostedWidget()->geometry().center());
  runDeferredDeletes();
  ASSERT_FALSE(kept.isNull());
  clickAt(kept, QPoint(5, 5));
  runDeferredDeletes();
  EXPECT_TRUE(kept.isNull());

  QPointer<OverlayWidget> orphaned = new OverlayWidget(&window);
  auto *lost = new Hosted;
  orphaned->setHostedWidget(lost);
  // Deleting the hosted widget directly, without closing it, must take the overlay along too.
  delete lost;
  runDeferredDeletes();
  EXPECT_TRUE(orphaned.isNull());
}

TEST(OverlayWidget, TabMovesOnlyInsideTheHostedWidget) {
  QWidget window;
  auto *below = new QLineEdit(&window);
  window.resize(400, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The field under the overlay is focusable and in the same window, so plain Qt tab order could
  // reach it.
  below->setFocus();
  auto *overlay = new OverlayWidget(&window);
  auto *hosted = new Hosted;
  auto *column = new QVBoxLayout(hosted);
  auto *first = new QLineEdit;
  auto *second = new QLineEdit;
  column->addWidget(first);
  column->addWidget(second);
  overlay->setHostedWidget(hosted);
  first->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), second);
  // Tab on the last field wraps to the first instead of leaving for the field below; Backtab wraps
  // the other way.
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), second);

  // Focus given to the window below goes to the hosted widget instead.
  below->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), below);
  // The redirect hangs on a FocusIn that the window itself receives, not on the setFocus() above,
  // which still succeeds. The event is therefore sent by hand.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
  EXPECT_TRUE(QApplication::sendEvent(&window, &focusIn));
  QWidget *focused = QApplication::focusWidget();
  EXPECT_TRUE(focused == hosted || hosted->isAncestorOf(focused));
}

TEST(OverlayWidget, WithoutParentItIsLogged) {
  test_support::LogCapture log;
  OverlayWidget overlay(nullptr);
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("parentWidget == nullptr")));
}

TEST(PopupBox, WithoutActiveWindowItDeletesItself) {
  test_support::LogCapture log;
  QPointer<PopupBox> box = new PopupBox;
  // With neither a parent nor an active window there is nothing to put an overlay on, so the box
  // logs the problem and disposes of itself; the caller must not use the pointer after that.
  box->popup();
  runDeferredDeletes();
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("No activeWindow found")));
}

TEST(PopupBox, ShowsCentredInAScrollAreaInAnOverlayThatDiesWithIt) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QPointer<PopupBox> box = new PopupBox(&window);
  (new QVBoxLayout(box))->addWidget(new Hosted);
  box->setCentered(true);
  box->popup();
  ASSERT_NE(box->scrollArea(), nullptr);
  QPointer<OverlayWidget> overlay = qobject_cast<OverlayWidget *>(box->scrollArea()->parentWidget());
  ASSERT_FALSE(overlay.isNull());
  EXPECT_EQ(overlay->parentWidget(), &window);
  EXPECT_FALSE(box->scrollArea()->size().isEmpty());
  // Both centres are rounded the same way by QRect: that of a 400 x 300 window is (199, 149).
  EXPECT_EQ(box->scrollArea()->geometry().center(), QRect(0, 0, 400, 300).center());
  // QScrollArea::setWidget() turns this property on, so it has to be switched off again after the
  // box is put into the scroll area.
  EXPECT_FALSE(box->autoFillBackground());

  // The overlay isn't a child of the box, so its end has to be triggered by the box's destruction,
  // and it follows only with the deferred deletes.
  delete box;
  runDeferredDeletes();
  EXPECT_TRUE(overlay.isNull());
}

TEST(PopupBox, AnchorsAtTheMousePointerUnlessCentred) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCursor::setPos(window.mapToGlobal(QPoint(100, 80)));
  // Stops here if the platform can't place the pointer, since the anchored case would then fail
  // for the wrong reason.
  ASSERT_EQ(window.mapFromGlobal(QCursor::pos()), QPoint(100, 80));
  for (const bool centred : {false, true}) {
    SCOPED_TRACE(centred);
    auto *box = new PopupBox(&window);
    (new QVBoxLayout(box))->addWidget(new Hosted);
    box->setCentered(centred);
    box->popup();
    const QSize size = box->sizeHint();
    EXPECT_EQ(box->scrollArea()->size(), size);
    // The point (100, 80) is beyond the margin and leaves room for the small box, so the anchor is
    // used unchanged.
    EXPECT_EQ(box->scrollArea()->pos(),
              centred ? QPoint((400 - size.width()) / 2, (300 - size.height()) / 2) : QPoint(100, 80));
    delete box;
    runDeferredDeletes();
  }
}

TEST(PopupBoxSection, CornersAreCutRound) {
  QWidget window;
  QPalette red = window.palette();
  // Children inherit this palette, so a pixel of the section that isn't red shows that it paints a
  // colour of its own.
  red.setColor(QPalette::Window, Qt::red);
  window.setPalette(red);
  window.setAutoFillBackground(true);
  window.resize(200, 200);
  auto *section = new PopupBoxSection(&window);
  section->setGeometry(50, 50, 100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage image = window.grab().toImage();
  // The section's top-left pixel is outside the rounding and shows the window. Ten pixels to the
  // right and one down, at (60, 51), the arc is already passed, which bounds the radius.
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(100, 100), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(60, 51), QColor(Qt::red));
}

}  // namespace
