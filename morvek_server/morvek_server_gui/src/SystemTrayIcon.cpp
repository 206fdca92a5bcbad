/*
 * Shows the tray icon from construction on and sorts its activations: a context request opens a
 * new menu, a trigger toggles the main window, and other reasons, such as a double click, do
 * nothing.
 */
#include "SystemTrayIcon.h"

#include "MainWindow.h"
#include "Resources.h"
#include "SystemTrayIconContextMenu.h"
#include "WidgetUtil.h"

SystemTrayIcon::SystemTrayIcon(MainWindow *mainWindow) : QSystemTrayIcon(mainWindow), m_mainWindow(mainWindow) {
  setIcon(Resources::global().m_icon);
  connect(this, &QSystemTrayIcon::activated, this, &SystemTrayIcon::onActivated);
  setVisible(true);
}

void SystemTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::Context) {
    (new SystemTrayIconContextMenu(this))->popup();
  } else if (reason == QSystemTrayIcon::Trigger) {
    toggleWindowVisibility(m_mainWindow);
  }
}
