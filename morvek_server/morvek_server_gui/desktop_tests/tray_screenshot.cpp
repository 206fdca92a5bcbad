// The control program's window, close-to-tray notice, settings window and tray menu on the
// display of the environment (the xvfb test gives it a private Xvfb) with trayer as the tray host,
// in a plain session on the fake server: the window opens at 540 x 400, or at the form's minimum
// where that is wider; the server starts; closing the window shows the notice and "Ok" hides it;
// the settings open; a right click with xdotool on the icon opens the menu, a left click hides and
// shows the main window; the server stops; "Quit" ends the event loop with the window hidden and,
// with the server running, with the window shown. None of it logs a warning. A click on the start button of a server program that cannot be run
// leaves a face that reads "Start". Writes main_window.png, close_to_tray_notice.png,
// settings_window.png and tray_menu.png (the whole screen) into the directory given as the
// argument. Exit code 0 when all of that held.
#include <signal.h>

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
#include <cerrno>
#include <cstdio>
#include <memory>

#include "ActionWidget.h"
#include "Application.h"
#include "ApplicationLogger.h"
#include "CloseToTrayPopupWidget.h"
#include "LogCapture.h"
#include "MButton.h"
#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"
#include "MainWindow.h"
#include "PathUtil.h"
#include "Screenshot.h"
#include "SettingsWidget.h"
#include "SvgIcon.h"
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

// The notice has no meta-object of its own, so findChild cannot tell it from other frames.
CloseToTrayPopupWidget *noticeOf(const QWidget &window) {
  for (QWidget *child : window.findChildren<QWidget *>()) {
    if (auto *notice = dynamic_cast<CloseToTrayPopupWidget *>(child); notice != nullptr && notice->isVisible()) {
      return notice;
    }
  }
  return nullptr;
}

// The face painted now against that of a fresh button with the same text, style and state.
// Keyboard focus is left out: whether the click gave it depends on when the window manager
// activated the window.
bool showsFreshFace(MButton *button) {
  button->clearFocus();
  const QImage face = button->grab().toImage();
  MButton fresh(SvgIcon(), button->text(), button->parentWidget());
  fresh.setButtonStyle(button->buttonStyle());
  fresh.resize(button->size());
  fresh.setAttribute(Qt::WA_UnderMouse, button->testAttribute(Qt::WA_UnderMouse));
  fresh.refresh();
  return face == fresh.grab().toImage();
}

// The warnings and worse among the captured messages, and anything about QImage, one per line.
QString warningsIn(const test_support::LogCapture &capture) {
  QStringList warnings;
  for (const test_support::CapturedMessage &message : capture.messages()) {
    // Without fonts shipped beside it the program says so; that is the build tree, not the session.
    const bool warning = message.type != QtDebugMsg && message.type != QtInfoMsg &&
                         !message.text.startsWith(QStringLiteral("Font directory not found:"));
    if (warning || message.text.contains(QStringLiteral("QImage"))) {
      warnings.append(message.text);
    }
  }
  return warnings.join(u'\n');
}

bool hasEnded(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Opens the tray menu with a right click on the icon and returns it once it is shown.
SystemTrayIconContextMenu *openTrayMenu(const QPoint &iconCentre) {
  clickAt(iconCentre, 3);
  SystemTrayIconContextMenu *menu = nullptr;
  test_support::waitUntil([&] { return (menu = findWidget<SystemTrayIconContextMenu>()) != nullptr; });
  return menu;
}

// Runs the event loop until something quits it; 1 when nothing did within the guard, which a
// Quit that does not quit reaches. It measures nothing.
int runUntilQuit(QApplication &application) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &application, [] { QCoreApplication::exit(1); });
  guard.start(20000);
  return QApplication::exec();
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
  PathUtil::setMorvekServerAppPathNameForTests(QStringLiteral(MORVEK_FAKE_SERVER_PATH));
  // Every message of the plain session, Qt's own included.
  auto session = std::make_unique<test_support::LogCapture>();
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
    // 540 x 400, but never below what the form needs: the listen-host field's 240 pixels and the
    // port field's fixed 100 share the first row with its labels and buttons.
    const QSize opening = QSize(540, 400).expandedTo(window.minimumSizeHint());
    check(window.logicalDpiX() == 96 && window.size() == opening,
          qPrintable(QStringLiteral("at 96 dpi (%1) the window opens at 540 x 400 or the form's minimum, %2 x %3 (%4 x %5)")
                         .arg(window.logicalDpiX())
                         .arg(opening.width())
                         .arg(opening.height())
                         .arg(window.width())
                         .arg(window.height())));
    QApplication::processEvents();
    check(test_support::savePng(window.grab(), QDir(outputDir).filePath(QStringLiteral("main_window.png"))), "main window PNG");

    auto *startStop = window.findChild<MButton *>(QStringLiteral("startStopButton"));
    auto *process = window.findChild<QProcess *>();
    startStop->click();
    check(waitUntil([&] { return process->state() == QProcess::Running; }), "Start runs the server");

    window.close();
    CloseToTrayPopupWidget *notice = nullptr;
    check(waitUntil([&] { return (notice = noticeOf(window)) != nullptr; }), "closing the window shows the notice");
    check(window.isVisible(), "the window stays open behind the notice");
    if (notice != nullptr) {
      QApplication::processEvents();
      check(test_support::savePng(window.grab(), QDir(outputDir).filePath(QStringLiteral("close_to_tray_notice.png"))),
            "close-to-tray notice PNG");
      QAction *ok = nullptr;
      for (ActionWidget *row : notice->findChildren<ActionWidget *>()) {
        if (row->action() != nullptr && row->action()->text() == QStringLiteral("Ok")) {
          ok = row->action();
        }
      }
      check(ok != nullptr, "the notice has Ok");
      if (ok != nullptr) {
        ok->trigger();
      }
      // The notice goes by deferred deletion, which only an event loop's own turn runs.
      check(waitUntil([&] {
              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              return !window.isVisible();
            }),
            "Ok hides the window into the tray");
    }
    check(process->state() == QProcess::Running, "the server runs on with the window in the tray");
    window.show();
    check(waitUntil([&] { return window.windowHandle()->isExposed(); }), "the window shows again");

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

    startStop->click();
    check(process->state() == QProcess::NotRunning && startStop->text() == QStringLiteral("Start"),
          "Stop ends the server");

    // Quit from the menu ends the event loop even while the window is hidden.
    window.hide();
    menu = openTrayMenu(iconCentre);
    check(menu != nullptr, "the menu opens again");
    if (menu != nullptr) {
      QAction *quit = menu->actions().last();
      QTimer::singleShot(0, quit, &QAction::trigger);
      check(runUntilQuit(application) == 0, "Quit in the tray menu ends the program while the window is hidden");
    }
    // Qt's quit closed the icon's own tray window too; the loop runs again for the next steps.
    trayIcon->hide();
    trayIcon->show();
    check(waitUntil([&] { return trayIcon->geometry().isValid(); }), "the icon is back in the tray");

    check(warningsIn(*session).isEmpty(),
          qPrintable(QStringLiteral("the plain session logs no warning: ") + warningsIn(*session)));
    session.reset();

    // A click on Start that cannot run the server: the face must follow the text back.
    window.show();
    check(waitUntil([&] { return window.windowHandle()->isExposed(); }), "the window shows for a failing start");
    bool failedToStart = false;
    const QMetaObject::Connection failure =
        QObject::connect(process, &QProcess::errorOccurred, [&](QProcess::ProcessError error) {
          failedToStart = failedToStart || error == QProcess::FailedToStart;
        });
    const QString program = process->program();
    process->setProgram(test_support::isolatedRoot() + QStringLiteral("/no_such_server"));
    clickAt(startStop->mapToGlobal(startStop->rect().center()), 1);
    check(waitUntil([&] { return failedToStart; }), "a missing server program fails to start");
    QObject::disconnect(failure);
    // A loaded machine may paint the face some turns later; a face that never follows fails.
    check(waitUntil([&] {
            return startStop->text() == QStringLiteral("Start") && showsFreshFace(startStop);
          }),
          "after the failed start the button's face reads Start, the mouse still over it");
    process->setProgram(program);

    // Quit with the window shown and the server running ends the loop and the server.
    session = std::make_unique<test_support::LogCapture>();
    startStop->click();
    check(waitUntil([&] { return process->state() == QProcess::Running; }), "the server runs again");
    const qint64 serverPid = process->processId();
    check(window.isVisible(), "the window is shown");
    menu = openTrayMenu(iconCentre);
    check(menu != nullptr, "the menu opens with the window shown");
    if (menu != nullptr) {
      QAction *quit = menu->actions().last();
      clickAt(menu->mapToGlobal(menu->actionGeometry(quit).center()), 1);
      check(runUntilQuit(application) == 0, "a click on Quit ends the program while the window is shown");
      check(noticeOf(window) == nullptr, "Quit shows no close-to-tray notice");
      check(process->state() == QProcess::NotRunning && hasEnded(serverPid), "Quit stops the server");
    }
    check(warningsIn(*session).isEmpty(),
          qPrintable(QStringLiteral("starting again and quitting log no warning: ") + warningsIn(*session)));
    session.reset();
  }

  trayer.terminate();
  if (!trayer.waitForFinished(10000)) {
    trayer.kill();
    trayer.waitForFinished();
  }
  test_support::removeIsolatedRoot();
  return desktop_check::exitCode();
}
