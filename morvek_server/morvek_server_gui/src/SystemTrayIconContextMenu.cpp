/*
 * Fills the menu for one opening: both actions are children of the menu and go with it, while
 * their connections have the main window, reached through the tray icon, as receiver.
 */
#include "SystemTrayIconContextMenu.h"

#include "Glyphs.h"
#include "MAction.h"
#include "MainWindow.h"
#include "SystemTrayIcon.h"
#include "WidgetUtil.h"

SystemTrayIconContextMenu::SystemTrayIconContextMenu(SystemTrayIcon *trayIcon) : ContextMenuBase(nullptr) {
  MainWindow *mainWindow = trayIcon->mainWindow();
  auto *showHide = new QAction(QStringLiteral("Show / Hide"), this);
  connect(showHide, &QAction::triggered, mainWindow, [mainWindow] { toggleWindowVisibility(mainWindow); });
  addAction(showHide);
  addSeparator();
  auto *quit = new MAction(Glyphs::quit(), QStringLiteral("Quit"), this);
  connect(quit, &QAction::triggered, mainWindow, &MainWindow::quit);
  addAction(quit);
}
