#pragma once

#include <QWidget>

class QCheckBox;

// The window with the four general switches; each change is stored at once.
class SettingsWidget : public QWidget {
 public:
  explicit SettingsWidget(QWidget *parent);

 private:
  void onCheckBoxToggled();
  void updateEnabledStates();

  QCheckBox *m_startAtSystemStartup = nullptr;
  QCheckBox *m_startMinimized = nullptr;
  QCheckBox *m_closeToTray = nullptr;
  QCheckBox *m_showCloseToTrayNotification = nullptr;
};
