#pragma once

#include <QWidget>

class MCheckBox;

// The window with the four general switches; each change is stored at once.
class SettingsWidget : public QWidget {
 public:
  explicit SettingsWidget(QWidget *parent);

 private:
  void onCheckBoxToggled();
  void updateEnabledStates();

  MCheckBox *m_startAtSystemStartup = nullptr;
  MCheckBox *m_startMinimized = nullptr;
  MCheckBox *m_closeToTray = nullptr;
  MCheckBox *m_showCloseToTrayNotification = nullptr;
};
