/*
 * Covers closing the main window, the notice about closing to the tray, and the settings window.
 * What links them is the GeneralConfig in the store: the notice and the check boxes write to it,
 * and the tests read it back through stored(). Closed widgets are deleted later, so the tests wait
 * until the deletion has been delivered before they look at its effects. The quit test needs a
 * platform without a system tray and asserts this first.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ApplicationLogger.h"
#include "CloseToTrayPopupWidget.h"
#include "Config.h"
#include "GeneralConfig.h"
#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"
#include "MLabel.h"
#include "MainWindow.h"
#include "Resources.h"
#include "SettingsWidget.h"
#include "WaitUntil.h"

namespace {

using test_support::waitUntil;

// The notice has no meta-object of its own, so findChildren cannot tell it from other frames.
QList<CloseToTrayPopupWidget *> popupsOf(const QWidget &window) {
  QList<CloseToTrayPopupWidget *> popups;
  for (QWidget *child : window.findChildren<QWidget *>()) {
    if (auto *popup = dynamic_cast<CloseToTrayPopupWidget *>(child)) {
      popups.append(popup);
    }
  }
  return popups;
}

// A closed notice goes by deferred deletion, which only an event loop's own turn runs.
bool popupsGone(const QWidget &window) {
  // Naming the event type delivers pending deletions at once, which a plain processing of events
  // would leave waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return popupsOf(window).isEmpty();
}

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override { ApplicationLogger::instance(); }
  void TearDown() override {
    delete Config::global();
    QSettings().clear();
  }

  // Reads the store afresh on each call, so a test sees the value as it is after the latest
  // change.
  static GeneralConfig stored() { return GeneralConfig::getFrom(Config::global()->commonConfigSections()); }
};

TEST_F(MainWindowTest, ClosingWithoutATrayQuitsEvenWhenClosingToTheTrayIsOn) {
  // The outcome depends on this: the setting to close to the tray is on, and only the lack of a
  // tray makes the close a quit.
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  ASSERT_TRUE(stored().m_closeToTray);
  MainWindow window;
  EXPECT_TRUE(window.isVisible());
  bool quit = false;
  // The close has to happen inside the running event loop, because a quit requested before exec
  // starts would have no effect. The zero timer fires on the loop's first turn.
  QTimer::singleShot(0, &window, [&] { window.close(); });
  // Guards the run against a close that does not quit; it fails the test, it measures nothing.
  QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
  // A regular quit returns 0, while the guard above returns 1.
  quit = QApplication::exec() == 0;
  EXPECT_TRUE(quit);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, OneNoticeAtATimeAndItsEndHidesTheWindow) {
  MainWindow window;
  window.showCloseToTrayPopup();
  // The second request comes while the first notice is still open and must not add another one.
  window.showCloseToTrayPopup();
  const QList<CloseToTrayPopupWidget *> popups = popupsOf(window);
  ASSERT_EQ(popups.size(), 1);
  EXPECT_TRUE(popups.first()->isVisible());
  popups.first()->close();
  ASSERT_TRUE(waitUntil([&] { return popupsGone(window); }));
  EXPECT_FALSE(window.isVisible());
  // Closed any other way than Ok, the notice stored nothing.
  EXPECT_TRUE(stored().m_showCloseToTrayNotification);
}

TEST_F(MainWindowTest, DontShowAgainThenOkStoresFalse) {
  // A plain widget is enough as parent, so the notice is tested without the main window's own
  // reaction to its end.
  QWidget window;
  window.show();
  auto *popup = new CloseToTrayPopupWidget(&window);
  popup->popup();
  popup->findChild<MCheckBox *>(QStringLiteral("dontShowAgain"))->setChecked(true);
  QAction *ok = nullptr;
  // The button is found through its action's text, so renaming "Ok" makes the assertion below
  // fail.
  for (QAction *action : popup->findChildren<QAction *>()) {
    if (action->text() == QStringLiteral("Ok")) {
      ok = action;
    }
  }
  ASSERT_NE(ok, nullptr);
  ok->trigger();
  EXPECT_FALSE(stored().m_showCloseToTrayNotification);
  // Reads the raw setting as well, to show that the change went past the store's memory into
  // QSettings, where false is written as "FALSE".
  EXPECT_EQ(QSettings().value(QStringLiteral("common_configs/general/m_showCloseToTrayNotification")).toString(),
            QStringLiteral("FALSE"));
  ASSERT_TRUE(waitUntil([&] { return popupsGone(window); }));
}

TEST_F(MainWindowTest, SettingsBoxesStoreAtOnceAndDependentBoxesFollowTheirParent) {
  SettingsWidget settings(nullptr);
  EXPECT_EQ(settings.windowTitle(), QStringLiteral("Settings"));
  const QList<MCheckBox *> boxes = settings.findChildren<MCheckBox *>();
  ASSERT_EQ(boxes.size(), 4);
  // The indices follow the order in which the boxes stand among the window's children; rearranging
  // the window changes which box is which.
  MCheckBox *startAtLogIn = boxes[0];
  MCheckBox *startMinimized = boxes[1];
  MCheckBox *closeToTray = boxes[2];
  MCheckBox *notify = boxes[3];
  EXPECT_EQ(startAtLogIn->label()->text(), QStringLiteral("Start the Morvek server at system startup"));
  EXPECT_EQ(notify->label()->text(), QStringLiteral("Notify when minimized to system tray"));
  // With the defaults, starting at system startup is off and closing to the tray is on, so the
  // first dependent box is disabled and the second enabled.
  EXPECT_FALSE(startMinimized->isEnabled());
  EXPECT_TRUE(notify->isEnabled());
  EXPECT_TRUE(notify->isChecked());

  closeToTray->setChecked(false);
  EXPECT_FALSE(notify->isEnabled());
  // Disabling a dependent box keeps its tick and its stored value, so switching the parent on
  // again restores the earlier choice.
  EXPECT_TRUE(notify->isChecked());
  EXPECT_FALSE(stored().m_closeToTray);
  EXPECT_TRUE(stored().m_showCloseToTrayNotification);
  closeToTray->setChecked(true);
  EXPECT_TRUE(notify->isEnabled());

  startAtLogIn->setChecked(true);
  EXPECT_TRUE(startMinimized->isEnabled());
  startMinimized->setChecked(true);
  const GeneralConfig general = stored();
  EXPECT_TRUE(general.m_startAtSystemStartup);
  EXPECT_TRUE(general.m_startMinimized);
  EXPECT_TRUE(general.m_closeToTray);
  EXPECT_TRUE(general.m_showCloseToTrayNotification);

  // A new window loads what was stored.
  SettingsWidget again(nullptr);
  const QList<MCheckBox *> loaded = again.findChildren<MCheckBox *>();
  EXPECT_TRUE(loaded[0]->isChecked());
  EXPECT_TRUE(loaded[1]->isChecked());
  EXPECT_TRUE(loaded[1]->isEnabled());
}

TEST(ResourcesTest, TheIconHasItsEightSizes) {
  const Resources &resources = Resources::global();
  EXPECT_FALSE(resources.m_svgIcon.isNull());
  QList<int> sides;
  for (const QSize &size : resources.m_icon.availableSizes()) {
    EXPECT_EQ(size.width(), size.height());
    sides.append(size.width());
  }
  // The comparison covers the order too: the sizes have to come out ascending, each once.
  EXPECT_EQ(sides, (QList<int>{16, 24, 32, 48, 64, 128, 256, 512}));
}

}  // namespace
