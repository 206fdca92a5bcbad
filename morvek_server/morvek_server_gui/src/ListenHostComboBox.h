#pragma once

#include "MComboBox.h"

// Editable host field that offers the machine's IPv4 addresses, refreshed whenever its list opens.
class ListenHostComboBox : public MComboBox {
 public:
  explicit ListenHostComboBox(QWidget *parent);

  // Fills the list anew without touching the edited text and without signals.
  void refillHosts();
  void showPopup() override;
};
