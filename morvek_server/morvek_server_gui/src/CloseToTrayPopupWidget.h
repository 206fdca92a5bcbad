#pragma once

#include <QFrame>

class QCheckBox;

// The notice shown when closing the main window only hides it; deletes itself when closed.
class CloseToTrayPopupWidget : public QFrame {
 public:
  explicit CloseToTrayPopupWidget(QWidget *mainWindow);

  // Shows the notice centred in the main window.
  void popup();
  // Stores "Don't show this message again." and closes the notice.
  void onOkTriggered();

 private:
  QCheckBox *m_dontShowAgain = nullptr;
};
