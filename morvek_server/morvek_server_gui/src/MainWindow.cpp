#include "MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <QTimer>

#include "CentralWidget.h"
#include "CloseToTrayPopupWidget.h"
#include "Config.h"
#include "DpiMetrics.h"
#include "GeneralConfig.h"
#include "MPaletteWatcher.h"
#include "StartupManager.h"
#include "SystemTrayIcon.h"
#include "WidgetUtil.h"

MainWindow::MainWindow() : QMainWindow(nullptr) {
  new MPaletteWatcher(this);
  const GeneralConfig general = GeneralConfig::getFrom(Config::global()->commonConfigSections());
  // Started at log-in with start-minimized set, only the tray icon shows.
  const bool startHidden =
      general.m_startAtSystemStartup && StartupManager::isLaunchedAtSystemStartup() && general.m_startMinimized;
  if (!startHidden) {
    show();
  }
  setCentralWidget(new CentralWidget(this));
  resize(DpiMetrics(this).size(540, 400));
  m_systemTrayIcon = new SystemTrayIcon(this);
}

MainWindow::~MainWindow() {
  // A notice still open goes first, without hiding a window that is half destroyed.
  if (m_closeToTrayPopup != nullptr) {
    disconnect(m_closeToTrayPopup, nullptr, this, nullptr);
    delete m_closeToTrayPopup;
  }
  delete m_systemTrayIcon;
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (m_quitting) {
    QMainWindow::closeEvent(event);
    return;
  }
  const GeneralConfig general = GeneralConfig::getFrom(Config::global()->commonConfigSections());
  if (QSystemTrayIcon::isSystemTrayAvailable() && general.m_closeToTray) {
    if (general.m_showCloseToTrayNotification) {
      showCloseToTrayPopup();
      event->ignore();
    } else {
      toggleWindowVisibility(this);
    }
    return;
  }
  QMainWindow::closeEvent(event);
  QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

void MainWindow::quit() {
  // Qt closes the windows within the call, so the flag covers exactly this quit; a quit that
  // another window refused leaves the close rule as it was.
  m_quitting = true;
  QCoreApplication::quit();
  m_quitting = false;
}

void MainWindow::showCloseToTrayPopup() {
  if (m_closeToTrayPopup != nullptr) {
    return;
  }
  m_closeToTrayPopup = new CloseToTrayPopupWidget(this);
  connect(m_closeToTrayPopup, &QObject::destroyed, this, [this] { toggleWindowVisibility(this); });
  m_closeToTrayPopup->popup();
}
