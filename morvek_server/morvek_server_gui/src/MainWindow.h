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
  // Ends the program, whether the window is shown or hidden: Qt's quit first closes the visible
  // windows and gives up when one refuses, which this one would do to show its notice.
  void quit();

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  SystemTrayIcon *m_systemTrayIcon = nullptr;
  QPointer<CloseToTrayPopupWidget> m_closeToTrayPopup;
  bool m_quitting = false;
};
