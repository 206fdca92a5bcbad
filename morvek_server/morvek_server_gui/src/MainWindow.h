#pragma once

#include <QMainWindow>
#include <QPointer>

class CloseToTrayPopupWidget;
class SystemTrayIcon;

// The control program's one main window: the launch form, and closing into the tray.
class MainWindow : public QMainWindow {
 public:
  MainWindow();
  ~MainWindow() override;

  // Opens the close-to-tray notice unless one is open; the window hides when it goes.
  void showCloseToTrayPopup();

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  SystemTrayIcon *m_systemTrayIcon = nullptr;
  QPointer<CloseToTrayPopupWidget> m_closeToTrayPopup;
};
