#pragma once

#include <QComboBox>

// Editable host field that offers the machine's IPv4 addresses, refreshed whenever its list opens.
class ListenHostComboBox : public QComboBox {
 public:
  explicit ListenHostComboBox(QWidget *parent);

  // Fills the list anew without touching the edited text and without signals.
  void refillHosts();
  void showPopup() override;
};
