/*
 * Rebuilds the address list each time just before the popup opens.
 */
#include "ListenHostComboBox.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSignalBlocker>

ListenHostComboBox::ListenHostComboBox(QWidget *parent) : MComboBox(parent) {}

void ListenHostComboBox::refillHosts() {
  const QSignalBlocker blocker(this);
  // The first item added to an empty combo box becomes current and replaces the edited text, so
  // the text is saved and put back.
  const QString text = currentText();
  clear();
  for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
      addItem(address.toString());
    }
  }
  setEditText(text);
}

void ListenHostComboBox::showPopup() {
  refillHosts();
  QComboBox::showPopup();
}
