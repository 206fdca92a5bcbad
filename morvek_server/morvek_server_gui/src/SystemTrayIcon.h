#pragma once

#include <QSystemTrayIcon>

class MainWindow;

// The program's tray icon: a click shows or hides the main window, a right click opens its menu.
class SystemTrayIcon : public QSystemTrayIcon {
 public:
  explicit SystemTrayIcon(MainWindow *mainWindow);

  MainWindow *mainWindow() const { return m_mainWindow; }
  void onActivated(QSystemTrayIcon::ActivationReason reason);

 private:
  MainWindow *m_mainWindow;
};
