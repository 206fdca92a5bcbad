#pragma once

#include "ContextMenuBase.h"

class SystemTrayIcon;

// The tray icon's menu, "Show / Hide" and "Quit"; it deletes itself when closed.
class SystemTrayIconContextMenu : public ContextMenuBase {
 public:
  explicit SystemTrayIconContextMenu(SystemTrayIcon *trayIcon);
};
