#pragma once

#include <QSystemTrayIcon>

// The program's tray icon: a click shows or hides the main window, a right click opens its menu.
class SystemTrayIcon : public QSystemTrayIcon {
 public:
  explicit SystemTrayIcon(QWidget *mainWindow);

  QWidget *mainWindow() const { return m_mainWindow; }
  void onActivated(QSystemTrayIcon::ActivationReason reason);

 private:
  QWidget *m_mainWindow;
};
