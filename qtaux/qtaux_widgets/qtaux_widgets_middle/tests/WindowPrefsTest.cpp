/*
 * Checks how window geometry is stored in QSettings and brought back, and how slave windows follow
 * a master. UiPrefs is the lower layer: it builds the settings key from profile and name and fits
 * a loaded rectangle to the screen. WidgetUiPrefsKeeper uses it on a live window, loading at the
 * first show and saving after a delay. The tests read and write the raw keys beside these classes,
 * so a renamed key fails here. The last two tests cover WindowShowHideRepeater and touch no
 * settings.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "UiPrefs.h"
#include "WaitUntil.h"
#include "WidgetUiPrefsKeeper.h"
#include "WidgetUtil.h"
#include "WindowShowHideRepeater.h"

namespace {

using test_support::LogCapture;
using test_support::waitUntil;

class WindowPrefs : public testing::Test {
 protected:
  // Settings outlive a test and even the process, so they are cleared both before and after; a
  // leftover geometry would change what the next test loads.
  void SetUp() override { QSettings().clear(); }
  void TearDown() override { QSettings().clear(); }

  static QRect availableArea(const QWidget &window) {
    // Subtracting margins shrinks the rectangle, which leaves room for the window frame, since the
    // stored geometry excludes it.
    return QGuiApplication::primaryScreen()->availableGeometry() - WidgetUtil::frameMargins(&window);
  }
  static QRect centred(const QRect &area, const QSize &size) {
    return QRect(QPoint(area.left() + (area.width() - size.width()) / 2,
                        area.top() + (area.height() - size.height()) / 2),
                 size);
  }
};

TEST_F(WindowPrefs, GroupsNameTheProfileOrTheCommonSection) {
  // An empty profile selects the common section, and an empty name leaves out its level of the
  // key.
  UiPrefs("", "").setValue("v", 1);
  UiPrefs("", "Tool").setValue("v", 2);
  UiPrefs("work", "Tool").setValue("v", 3);
  QSettings settings;
  EXPECT_EQ(settings.value("common/UiPrefs/v").toInt(), 1);
  EXPECT_EQ(settings.value("common/UiPrefs/Tool/v").toInt(), 2);
  EXPECT_EQ(settings.value("profile/work/UiPrefs/Tool/v").toInt(), 3);
  EXPECT_EQ(UiPrefs("work", "Tool").value("v", 0), 3);
  // The key exists under another name only, so the default of 7 comes back.
  EXPECT_EQ(UiPrefs("work", "Other").value("v", 7), 7);
}

TEST_F(WindowPrefs, LoadPutsTheStoredRectangleInsideTheScreen) {
  QWidget window;
  const QRect area = availableArea(window);
  const QSize minimum(300, 200);
  // Larger than the default height of 100 used below, so the first case takes 400 from the default
  // and 200 from the minimum.
  const struct {
    const char *name;
    QRect stored;
    QRect expected;
  } cases[] = {
      {"nothing stored: centred at the larger of default and minimum", QRect(),
       centred(area, QSize(400, 200))},
      {"inside stays", QRect(area.topLeft() + QPoint(10, 20), QSize(350, 250)),
       QRect(area.topLeft() + QPoint(10, 20), QSize(350, 250))},
      {"off every screen: centred on the primary", QRect(area.right() + 5000, 40, 350, 250),
       centred(area, QSize(350, 250))},
      {"oversized: cut to the area from its left and top edge",
       QRect(area.topLeft(), area.size() + QSize(500, 400)), area},
      {"too small: enlarged to the minimum", QRect(area.topLeft() + QPoint(10, 10), QSize(50, 50)),
       QRect(area.topLeft() + QPoint(10, 10), minimum)},
      {"over the bottom right: moved back in",
       QRect(area.bottomRight() - QPoint(200, 150), QSize(350, 250)),
       QRect(area.bottomRight() - QPoint(349, 249), QSize(350, 250))},
      {"over the top left: moved back in", QRect(area.topLeft() - QPoint(100, 100), QSize(350, 250)),
       QRect(area.topLeft(), QSize(350, 250))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QSettings().clear();
    // A null rectangle in the table means that no key is written at all, which differs from
    // storing an empty one.
    if (!c.stored.isNull()) {
      QSettings().setValue("common/UiPrefs/W/geometry", c.stored);
    }
    // A stored rectangle over the bottom right is moved, not cut. QRect's bottomRight() is the
    // last pixel inside, so a 350 x 250 window ends there if it starts 349 and 249 pixels before
    // it.
    UiPrefs("", "W").loadWindowGeometry(QSize(400, 100), minimum, &window);
    EXPECT_EQ(window.geometry(), c.expected);
  }
}

TEST_F(WindowPrefs, UnsetSizesFallBackToTheScaledMinimum) {
  QWidget window;
  UiPrefs("", "W").loadWindowGeometry(QSize(-1, -1), QSize(-1, 50), &window);
  // Negative sizes count as unset. Height falls back to 200 even though the given minimum is only
  // 50.
  EXPECT_EQ(window.geometry(), centred(availableArea(window), QSize(320, 200)));
}

TEST_F(WindowPrefs, NonWindowsAreRefused) {
  QWidget window;
  QWidget child(&window);
  const QRect before = child.geometry();
  LogCapture log;
  UiPrefs prefs("", "W");
  prefs.loadWindowGeometry(QSize(400, 300), QSize(300, 200), &child);
  prefs.saveWindowGeometry(&child);
  // One message comes from loading and one from saving; both must leave the child and the settings
  // untouched.
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"Window expected", "Window expected"}));
  EXPECT_EQ(child.geometry(), before);
  EXPECT_FALSE(QSettings().contains("common/UiPrefs/W/geometry"));
}

TEST_F(WindowPrefs, KeeperRoundTripsGeometryAfterTheSaveDelay) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect moved(area.topLeft() + QPoint(30, 40), QSize(420, 310));
  // Declared outside the block because the connected lambda refers to it for as long as the keeper
  // can emit.
  QList<int> events;
  {
    QWidget window;
    auto *keeper = new WidgetUiPrefsKeeper("work", "Tool", QSize(400, 300), QSize(200, 200), &window);
    EXPECT_EQ(keeper->saveDelay(), 500);
    QObject::connect(keeper, &WidgetUiPrefsKeeper::uiPrefsEvent, [&](const UiPrefsEvent &event) {
      events.append(event.type);
      if (event.type == UiPrefsEvent::Loaded) {
        // The listener gets the prefs object itself, so it can store its own values beside the
        // geometry.
        event.prefs->setValue("extra", 5);
      }
    });
    // Saving this early would overwrite the stored geometry with that of a window not yet loaded.
    keeper->saveStateAndGeometry();  // before the first load nothing is written
    EXPECT_TRUE(events.isEmpty());
    window.show();
    EXPECT_EQ(events, QList<int>({UiPrefsEvent::Loaded}));
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(QSettings().value("profile/work/UiPrefs/Tool/extra").toInt(), 5);

    // Even with no delay the save waits for the event loop, so right after setGeometry() it is
    // pending and the old value is still stored.
    keeper->setSaveDelay(0);
    window.setGeometry(moved);
    EXPECT_TRUE(keeper->isSavePending());
    EXPECT_NE(QSettings().value("profile/work/UiPrefs/Tool/geometry").toRect(), moved);
    ASSERT_TRUE(waitUntil([&] { return !keeper->isSavePending(); }));
    EXPECT_EQ(QSettings().value("profile/work/UiPrefs/Tool/geometry").toRect(), moved);
    EXPECT_EQ(events.last(), int(UiPrefsEvent::Saved));
  }
  // A new window with the same profile and name must pick up the saved rectangle and not the
  // default of 400 x 300.
  QWidget window;
  new WidgetUiPrefsKeeper("work", "Tool", QSize(400, 300), QSize(200, 200), &window);
  window.show();
  EXPECT_EQ(window.geometry(), moved);
}

TEST_F(WindowPrefs, KeeperClampsSizesToItsBounds) {
  QWidget window;
  new WidgetUiPrefsKeeper("", "Tool", QSize(10, 10), QSize(5, 5), &window);
  window.show();
  // Both the default of 10 and the minimum of 5 are raised to the lower bound of 160.
  EXPECT_EQ(window.size(), QSize(160, 160));
}

TEST_F(WindowPrefs, AWindowClosedMaximizedKeepsItsNormalGeometry) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect normal(area.topLeft() + QPoint(30, 40), QSize(420, 310));
  {
    QWidget window;
    new WidgetUiPrefsKeeper("", "Tool", &window);
    window.show();
    window.setGeometry(normal);
    // No event loop runs in this block, so the delayed save can't account for the stored values;
    // they must be written as the window is hidden, closed or destroyed.
    window.hide();
    window.show();
    // From here the window's own geometry is no longer the normal one. The save must keep the
    // normal rectangle and record the state under a key of its own.
    window.setWindowState(Qt::WindowMaximized);
    window.close();
  }
  QSettings settings;
  EXPECT_EQ(settings.value("common/UiPrefs/Tool/geometry").toRect(), normal);
  EXPECT_EQ(settings.value("common/UiPrefs/Tool/windowState").toInt(), int(Qt::WindowMaximized));
  QWidget window;
  new WidgetUiPrefsKeeper("", "Tool", &window);
  window.show();
  EXPECT_TRUE(window.isMaximized());
}

struct RepeaterWindows {
  RepeaterWindows() {
    repeater = WindowShowHideRepeater::forWindow(&master);
    repeater->addSlaveWindow(&first);
    repeater->addSlaveWindow(&second);
  }
  // Members are destroyed in reverse order, so the slaves go before the master whose repeater
  // lists them.
  QWidget master, first, second;
  WindowShowHideRepeater *repeater = nullptr;
};

TEST(WindowShowHideRepeater, SlavesFollowTheMasterButNotItsMinimizing) {
  RepeaterWindows windows;
  // Asking again for the same master returns the existing repeater instead of making a second one.
  EXPECT_EQ(WindowShowHideRepeater::forWindow(&windows.master), windows.repeater);
  windows.master.show();
  // Showing may reach the slaves late, so it is waited for, while hiding is expected to be done
  // when hide() returns.
  ASSERT_TRUE(waitUntil([&] { return windows.first.isVisible() && windows.second.isVisible(); }));

  windows.master.hide();
  EXPECT_FALSE(windows.first.isVisible());
  EXPECT_FALSE(windows.second.isVisible());

  windows.master.show();
  ASSERT_TRUE(waitUntil([&] { return windows.first.isVisible() && windows.second.isVisible(); }));
  // The offscreen platform sends no hide on minimize, so the hide a real one sends is made here.
  windows.master.setWindowState(Qt::WindowMinimized);
  // The state was set to minimized first, and that is what tells this hide from the plain one
  // above.
  windows.master.hide();
  EXPECT_TRUE(windows.first.isVisible());
  EXPECT_TRUE(windows.second.isVisible());
}

TEST(WindowShowHideRepeater, ListRefusesDuplicatesAndDropsDestroyedSlaves) {
  RepeaterWindows windows;
  {
    LogCapture log;
    windows.repeater->addSlaveWindow(&windows.first);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"This slaveWindow already added"}));
  }
  // The refused duplicate left the list as it was: the master first, then the slaves in the order
  // added.
  EXPECT_EQ(windows.repeater->windows(), QList<QWidget *>({&windows.master, &windows.first, &windows.second}));
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&windows.first, &activate);
  // Activating a slave moves it to the end, so the slaves run from least to most recently active.
  EXPECT_EQ(windows.repeater->windows(), QList<QWidget *>({&windows.master, &windows.second, &windows.first}));
  {
    auto *third = new QWidget;
    windows.repeater->addSlaveWindow(third);
    delete third;
  }
  // The destroyed window leaves the list at once, without an event loop, so no dangling pointer
  // stays in it.
  EXPECT_EQ(windows.repeater->windows(), QList<QWidget *>({&windows.master, &windows.second, &windows.first}));
}

}  // namespace
