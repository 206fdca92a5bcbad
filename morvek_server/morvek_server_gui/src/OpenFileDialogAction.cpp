#include "OpenFileDialogAction.h"

#include <QPushButton>

#include "Glyphs.h"
#include "SvgIcon.h"

OpenFileDialogAction::OpenFileDialogAction(QObject *parent) : QWidgetAction(parent) {}

QWidget *OpenFileDialogAction::createWidget(QWidget *parent) {
  auto *button = new QPushButton(parent);
  button->setFlat(true);
  button->setIcon(Glyphs::browseFiles().toIcon());
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  connect(button, &QPushButton::clicked, this, &QAction::trigger);
  return button;
}

void OpenFileDialogAction::deleteWidget(QWidget *widget) { delete widget; }
