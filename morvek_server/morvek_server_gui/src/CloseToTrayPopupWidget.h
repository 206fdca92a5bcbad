#pragma once

#include "MMenu.h"

class MCheckBox;

// The notice shown when closing the main window only hides it; deletes itself when closed.
class CloseToTrayPopupWidget : public MMenu {
 public:
  explicit CloseToTrayPopupWidget(QWidget *mainWindow);

  // Stores "Don't show this message again." and closes the notice.
  void onOkTriggered();

 private:
  MCheckBox *m_dontShowAgain = nullptr;
};
