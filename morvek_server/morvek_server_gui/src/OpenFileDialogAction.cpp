/*
 * Supplies a button to each widget that shows the action; Qt calls createWidget() and
 * deleteWidget() as the action is added and removed.
 */
#include "OpenFileDialogAction.h"

#include "Glyphs.h"
#include "MButton.h"
#include "MButtonStyleLight.h"
#include "SvgIcon.h"

OpenFileDialogAction::OpenFileDialogAction(QObject *parent) : QWidgetAction(parent) {}

QWidget *OpenFileDialogAction::createWidget(QWidget *parent) {
  auto *button = new MButton(parent);
  button->setButtonStyle(MButtonStyleLight::global());
  button->setSvgIcon(Glyphs::browseFiles());
  // The button never takes the keyboard focus, so typing in the field continues after a click.
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  connect(button, &MButton::clicked, this, &QAction::trigger);
  return button;
}

void OpenFileDialogAction::deleteWidget(QWidget *widget) { delete widget; }
