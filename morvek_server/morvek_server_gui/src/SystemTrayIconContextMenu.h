#pragma once

#include <QMenu>

class SystemTrayIcon;

// The tray icon's menu, "Show / Hide" and "Quit"; it deletes itself when closed.
class SystemTrayIconContextMenu : public QMenu {
 public:
  explicit SystemTrayIconContextMenu(SystemTrayIcon *trayIcon);

  // Opens at the mouse position.
  void popup();
};
