// The control program's window, settings window and tray menu on the display of the environment
// (the xvfb test gives it a private Xvfb) with trayer as the tray host: a right click with
// xdotool on the icon opens the menu, a left click hides and shows the main window, and "Quit"
// ends the event loop. Writes main_window.png, settings_window.png and tray_menu.png (the whole
// screen) into the directory given as the argument. Exit code 0 when all of that held.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "Application.h"
#include "ApplicationLogger.h"
#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"
#include "MainWindow.h"
#include "Screenshot.h"
#include "SettingsWidget.h"
#include "SystemTrayIconContextMenu.h"
#include "DesktopCheck.h"
#include "TestEnvironment.h"
#include "ToolWidget.h"
#include "ToolWidgetFrame.h"
#include "WaitUntil.h"

using desktop_check::check;

namespace {

template <typename T>
T *findWidget() {
  for (QWidget *widget : QApplication::allWidgets()) {
    if (auto *found = dynamic_cast<T *>(widget); found != nullptr && found->isVisible()) {
      return found;
    }
  }
  return nullptr;
}

// xdotool runs beside the event loop, which must keep going to receive the click.
void clickAt(const QPoint &point, int button) {
  QProcess::startDetached(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                           QStringLiteral("click"), QString::number(button)});
}

}  // namespace

int main(int argc, char **argv) {
  using test_support::waitUntil;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const QString outputDir = QString::fromLocal8Bit(argv[1]);
  test_support::isolateUserDirectories();
  QCoreApplication::setOrganizationName(QStringLiteral("Morvek"));
  QCoreApplication::setApplicationName(QStringLiteral("Morvek Server GUI"));
  ApplicationLogger::instance();
  Application application(argc, argv);

  QProcess trayer;
  trayer.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
                QStringLiteral("32"), QStringLiteral("--SetDockType"), QStringLiteral("false"),
                QStringLiteral("--transparent"), QStringLiteral("false")});
  check(trayer.waitForStarted(30000), "trayer starts");
  check(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }), "a tray is available");

  {
    MainWindow window;
    auto *trayIcon = window.findChild<QSystemTrayIcon *>();
    check(trayIcon != nullptr && trayIcon->isVisible(), "the tray icon is visible");
    check(waitUntil([&] { return trayIcon->geometry().isValid() && window.windowHandle()->isExposed(); }),
          "the icon sits in the tray and the window is exposed");
    QApplication::processEvents();
    check(test_support::savePng(window.grab(), QDir(outputDir).filePath(QStringLiteral("main_window.png"))), "main window PNG");

    for (QPushButton *button : window.findChildren<QPushButton *>()) {
      if (button->toolTip() == QStringLiteral("Settings")) {
        button->click();
      }
    }
    SettingsWidget *settings = nullptr;
    check(waitUntil([&] { return (settings = findWidget<SettingsWidget>()) != nullptr; }),
          "the settings button opens the settings window");
    // The tool panel that holds the settings, embedded over the main window.
    QWidget *panel = settings;
    while (panel != nullptr && qobject_cast<ToolWidget *>(panel) == nullptr) {
      panel = panel->parentWidget();
    }
    check(panel != nullptr, "the settings sit in a tool panel");
    if (settings != nullptr) {
      const QString entry = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) +
                            QStringLiteral("/autostart/Morvek Server GUI.desktop");
      MCheckBox *startAtLogIn = settings->findChildren<MCheckBox *>().value(0);
      startAtLogIn->setChecked(true);
      check(waitUntil([&] { return QFile::exists(entry); }), "turning start at log-in on writes the autostart entry");
      startAtLogIn->setChecked(false);
      check(waitUntil([&] { return !QFile::exists(entry); }), "turning it off removes the entry");
    }
    if (panel != nullptr) {
      QApplication::processEvents();
      check(test_support::savePng(panel->grab(), QDir(outputDir).filePath(QStringLiteral("settings_window.png"))),
            "settings window PNG");
      panel->close();
      // The panel and its frame go by deferred deletion, which only an event loop's own turn runs.
      const QPointer<QWidget> gone = panel;
      check(waitUntil([&] {
              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              return gone == nullptr && findWidget<ToolWidgetFrame>() == nullptr;
            }),
            "the settings window closes with its frame");
    }

    const QPoint iconCentre = trayIcon->geometry().center();
    clickAt(iconCentre, 3);
    SystemTrayIconContextMenu *menu = nullptr;
    check(waitUntil([&] { return (menu = findWidget<SystemTrayIconContextMenu>()) != nullptr; }),
          "a right click on the icon opens the tray menu");
    if (menu != nullptr) {
      QStringList texts;
      for (const QAction *action : menu->actions()) {
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
      }
      check(texts == (QStringList{QStringLiteral("Show / Hide"), QStringLiteral("-"), QStringLiteral("Quit")}),
            "the menu holds Show / Hide, a separator and Quit");
      QApplication::processEvents();
      check(test_support::savePng(QGuiApplication::primaryScreen()->grabWindow(0), QDir(outputDir).filePath(QStringLiteral("tray_menu.png"))),
            "screen PNG with the tray menu");
      menu->close();
      check(waitUntil([] { return findWidget<SystemTrayIconContextMenu>() == nullptr; }), "the menu closes");
    }

    clickAt(iconCentre, 1);
    check(waitUntil([&] { return !window.isVisible(); }), "a click on the icon hides the main window");
    // A second click within the double-click time would be a double click, which does nothing.
    QEventLoop pause;
    QTimer::singleShot(QApplication::doubleClickInterval() + 200, &pause, &QEventLoop::quit);
    pause.exec();
    clickAt(iconCentre, 1);
    check(waitUntil([&] { return window.isVisible(); }), "another click shows it again");

    // Quit from the menu ends the event loop even while the window is hidden.
    window.hide();
    clickAt(iconCentre, 3);
    check(waitUntil([&] { return (menu = findWidget<SystemTrayIconContextMenu>()) != nullptr; }),
          "the menu opens again");
    if (menu != nullptr) {
      QAction *quit = menu->actions().last();
      QTimer::singleShot(0, quit, &QAction::trigger);
      // Guards a Quit that does not quit; it fails the check, it measures nothing.
      QTimer::singleShot(60000, &application, [] { QCoreApplication::exit(1); });
      check(QApplication::exec() == 0, "Quit in the tray menu ends the program");
    }
  }

  trayer.terminate();
  if (!trayer.waitForFinished(10000)) {
    trayer.kill();
    trayer.waitForFinished();
  }
  test_support::removeIsolatedRoot();
  return desktop_check::exitCode();
}
