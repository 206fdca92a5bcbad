/*
 * Opens panels through ToolWindow::showToolWidget and checks where they land: in an overlay on the
 * anchor, or in a ToolWindow of their own. PanelFactory supplies the panel and counts how often
 * one is built, while MainWindow gives an active window with a focused field to which the focus
 * should return. The id ties the calls together, as a second call with the same id yields the
 * existing ToolWidget. Deletion and focus changes may come late, so they are checked through
 * waitUntil, which also delivers deferred deletes. Two tests build a ToolWindow directly to check
 * its opening position.
 */
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "MButton.h"
#include "MLabel.h"
#include "MPalette.h"
#include "MScrollArea.h"
#include "OverlayTestSupport.h"
#include "ToolWidget.h"
#include "ToolWidgetFrame.h"
#include "ToolWidgetTitleBar.h"
#include "ToolWindow.h"
#include "WindowShowHideRepeater.h"

namespace {

using overlay_test::overlayOf;
using overlay_test::waitUntil;

// A panel of two fields, made by a factory that counts its calls.
struct PanelFactory {
  // Stays at 1 when a call finds the panel already open, which is how reuse is told from
  // rebuilding.
  int calls = 0;
  // The tool window deletes the panel, not this struct; the QPointers let a test see that it
  // happened.
  QPointer<QWidget> panel;
  QPointer<QLineEdit> first, second;

  ToolWindow::Factory factory() {
    // The lambda holds a bare pointer to this struct, so the struct must outlive each call of the
    // factory. Factories taken from the same struct share its counter.
    return [this] {
      ++calls;
      panel = new QWidget;
      panel->setWindowTitle("Settings");
      auto *layout = new QVBoxLayout(panel);
      // Created before the second field, and Qt's tab order follows creation, which the Tab test
      // relies on.
      first = new QLineEdit(panel);
      second = new QLineEdit(panel);
      layout->addWidget(first);
      layout->addWidget(second);
      return panel.data();
    };
  }
};

// The active main window, whose field has the focus, with an anchor below the field.
struct MainWindow : overlay_test::ActiveWindow {
  // The base constructor has run by now, so the window is already shown and active when the field
  // asks for focus.
  MainWindow() {
    auto *layout = new QVBoxLayout(&window);
    field = new QLineEdit(&window);
    anchor = new QWidget(&window);
    layout->addWidget(field);
    layout->addWidget(anchor, 1);
    // Children added to a window that is already visible stay hidden at first, so they are shown
    // explicitly to be visible at once.
    field->show();
    anchor->show();
    field->setFocus();
  }
  QLineEdit *field;
  QWidget *anchor;
};

ToolWindowOptions separateWindow() {
  ToolWindowOptions options;
  options.separateWindow = true;
  return options;
}

TEST(ToolWindow, SameIdOpensOnePanelAndBringsItBack) {
  MainWindow main;
  PanelFactory panels;
  ToolWidget *first = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("SettingsWidget"));
  ToolWidget *second = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("SettingsWidget"));
  EXPECT_EQ(first, second);
  EXPECT_EQ(panels.calls, 1);
  // Embedded over the anchor's window, in a scroll area, inside a frame.
  OverlayWidget *overlay = overlayOf(first);
  ASSERT_NE(overlay, nullptr);
  // The overlay is a child of the anchor itself and not of the top-level window, so the field
  // above the anchor stays uncovered.
  EXPECT_EQ(overlay->parentWidget(), main.anchor);
  EXPECT_NE(qobject_cast<ToolWidgetFrame *>(first->parentWidget()), nullptr);
  // The content is the scroll area that wraps the panel, not the panel that the factory returned.
  EXPECT_NE(qobject_cast<MScrollArea *>(first->content()), nullptr);
  EXPECT_TRUE(panels.panel->testAttribute(Qt::WA_DeleteOnClose));

  // A null id always makes a new panel.
  ToolWidget *unnamed = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId());
  EXPECT_NE(unnamed, first);
  EXPECT_EQ(panels.calls, 2);
}

TEST(ToolWindow, TheFactoryIsReleasedBeforeTheCallReturns) {
  MainWindow main;
  // The lambda below owns a share of this token, so the token lives as long as any copy of the
  // factory does.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  ToolWindow::showToolWidget([token] { return new QWidget; }, main.anchor, ToolWindowId(), separateWindow());
  // Drops the test's own share. The temporaries of the call are gone too, so the weak pointer
  // expires unless a copy of the factory was kept.
  token.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(ToolWindow, TitleBarButtonsFollowTheOptionsAndTheId) {
  MainWindow main;
  PanelFactory panels;
  ToolWindowOptions fixed;
  fixed.closable = false;
  const struct {
    const char *name;
    ToolWindowId id;
    ToolWindowOptions options;
    bool undock;
    bool close;
  } cases[] = {
      {"named", ToolWindowId("A"), ToolWindowOptions(), true, true},
      {"null id never undocks", ToolWindowId(), ToolWindowOptions(), false, true},
      {"not closable", ToolWindowId("B"), fixed, true, false},
  };
  // The named cases use different ids; with a shared one the second call would return the first
  // case's tool, with the buttons of its options.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), main.anchor, c.id, c.options);
    auto *frame = qobject_cast<ToolWidgetFrame *>(tool->parentWidget());
    ASSERT_NE(frame, nullptr);
    // isHidden() reads the button's own flag, whereas isVisible() would also depend on its
    // ancestors being shown.
    EXPECT_EQ(!frame->titleBar()->undockButton()->isHidden(), c.undock);
    EXPECT_EQ(!frame->titleBar()->closeButton()->isHidden(), c.close);
  }
}

TEST(ToolWindow, ADestroyedAnchorOpensASeparateWindow) {
  PanelFactory panels;
  QPointer<QWidget> anchor = new QWidget;
  // The QPointer is null from here on, so the call below gets no anchor and must fall back to a
  // separate window, although the options don't ask for one.
  delete anchor;
  ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), anchor, ToolWindowId("Lone"));
  QPointer<ToolWindow> window = qobject_cast<ToolWindow *>(tool->window());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Settings");
  // The title isn't just copied at opening: a later change to the panel's title has to reach the
  // window.
  panels.panel->setWindowTitle("Renamed");
  EXPECT_EQ(window->windowTitle(), "Renamed");
  window->close();
  // Closing deletes the window and the panel with it, rather than hiding them for later use.
  EXPECT_TRUE(waitUntil([&] { return !window && !panels.panel; }));
}

TEST(ToolWindow, EscapeInAToolWindowDeletesThePanelAndTheFocusReturns) {
  MainWindow main;
  PanelFactory panels;
  ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("S"), separateWindow());
  QPointer<ToolWindow> window = qobject_cast<ToolWindow *>(tool->window());
  ASSERT_NE(window, nullptr);
  // The tool window follows its anchor's window.
  EXPECT_TRUE(WindowShowHideRepeater::forWindow(&main.window)->windows().contains(window.data()));
  // The ToolWidget between window and panel must go as well, so it's watched separately from the
  // raw pointer.
  QPointer<ToolWidget> guard = tool;
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return !window && !panels.panel && !guard; }));
  // focusWidget() reports a widget of the active window, so the main window has to be active again
  // before its field can show up there.
  main.window.activateWindow();
  EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == main.field; }));
}

TEST(ToolWindow, EscapeInAClosableOverlayDeletesThePanelAndTheFocusReturns) {
  MainWindow main;
  PanelFactory panels;
  ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("S"));
  QPointer<OverlayWidget> overlay = overlayOf(tool);
  ASSERT_NE(overlay, nullptr);
  // The focus is moved into the panel first; otherwise the field would still have it and the last
  // check would prove nothing.
  panels.second->setFocus();
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == panels.second; }));
  QTest::keyClick(panels.second, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return !overlay && !panels.panel; }));
  EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == main.field; }));
}

TEST(ToolWindow, TabCyclesInsideTheToolWindow) {
  PanelFactory panels;
  ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), nullptr, ToolWindowId("Tab"), separateWindow());
  QWidget *window = tool->window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  panels.second->setFocus();
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == panels.second; }));
  QTest::keyClick(panels.second, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), panels.first);
  QTest::keyClick(panels.first, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), panels.second);
  // Nothing in this test closes the window, so it's deleted by hand. Left open it could remain the
  // active window, and the next test requires that there is none.
  delete window;
}

TEST(ToolWindow, WithoutAnActiveWindowItOpensAtTheCursorInsideTheScreen) {
  // An active window would be used for centring instead of the cursor, so this precondition must
  // hold.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char *name;
    QPoint cursor;
    bool clamped;
  } cases[] = {
      {"centred on the cursor", area.center(), false},
      {"clamped at the top left", area.topLeft() + QPoint(3, 3), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QCursor::setPos(c.cursor);
    auto *tool = new ToolWidget(new QLineEdit, nullptr, ToolWindowId(), ToolWindowOptions());
    // The window isn't shown here, so its position has to be settled by the constructor.
    ToolWindow window(tool);
    const QRect f = window.frameGeometry();
    if (c.clamped) {
      EXPECT_EQ(f.topLeft(), area.topLeft());
    } else {
      EXPECT_EQ(f.topLeft(), c.cursor - QPoint(f.width() / 2, f.height() / 2));
    }
  }
}

TEST(ToolWindow, ItOpensCentredOverTheWindowThatWasActive) {
  MainWindow main;
  const QRect r = main.window.frameGeometry();
  auto *tool = new ToolWidget(new QLineEdit, nullptr, ToolWindowId(), ToolWindowOptions());
  ToolWindow window(tool);
  const QRect f = window.frameGeometry();
  // Each QRect edge difference is the size minus 1, and the two minus ones cancel out. With the
  // main frame at x = 0 and 700 wide and a tool window 200 wide, this gives (699 - 199) / 2 = 250.
  EXPECT_EQ(f.topLeft(), QPoint(r.left() + ((r.right() - r.left()) - (f.right() - f.left())) / 2,
                                r.top() + ((r.bottom() - r.top()) - (f.bottom() - f.top())) / 2));
}

TEST(ToolWindow, UndockMovesThePanelIntoAToolWindow) {
  MainWindow main;
  PanelFactory panels;
  ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("U"));
  QPointer<OverlayWidget> overlay = overlayOf(tool);
  auto *frame = qobject_cast<ToolWidgetFrame *>(tool->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->titleBar()->undockButton()->click();
  // The overlay goes away after the click, and the tool must have left it by then or it would be
  // deleted as its descendant.
  ASSERT_TRUE(waitUntil([&] { return !overlay; }));
  auto *window = qobject_cast<ToolWindow *>(tool->window());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(panels.calls, 1);
  // The id stays bound to the same ToolWidget after the move, so asking again finds it in its new
  // window.
  EXPECT_EQ(ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("U")), tool);
  delete window;
}

TEST(ToolWindow, TitleLabelFollowsThePanelTitle) {
  MainWindow main;
  PanelFactory panels;
  ToolWidget *tool = ToolWindow::showToolWidget(panels.factory(), main.anchor, ToolWindowId("T"));
  auto *frame = qobject_cast<ToolWidgetFrame *>(tool->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->titleBar()->titleLabel()->text(), "Settings");
  panels.panel->setWindowTitle("Other");
  EXPECT_EQ(frame->titleBar()->titleLabel()->text(), "Other");
}

TEST(ToolWidgetFrame, OnlyAFrameSmallerThanItsParentHasABorder) {
  QWidget parent;
  parent.resize(300, 300);
  auto *frame = new ToolWidgetFrame(new QWidget, &parent);
  const QColor border = MPalette::forObject(frame)->controlBorder();
  // The first size equals the parent's and must give no border; the second is smaller and must
  // give one.
  for (const QSize size : {QSize(300, 300), QSize(200, 200)}) {
    SCOPED_TRACE(size.width());
    frame->resize(size);
    const QImage image = frame->grab().toImage();
    // Half the height keeps the sample away from the corners. Column 1 must differ from the border
    // colour in both cases, so the border is one pixel wide.
    const QColor edge = image.pixelColor(0, size.height() / 2);
    const QColor inside = image.pixelColor(1, size.height() / 2);
    EXPECT_EQ(edge == border, size != parent.size());
    EXPECT_NE(inside, border);
  }
}

}  // namespace
