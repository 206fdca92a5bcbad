/*
 * Supplies the default look that MButton asks for each time it renders its face. Colours are
 * worked out per call from the button's palette and its disabled, hover, checked and pressed
 * state, so one object can serve many buttons. Derived styles override single answers, and the
 * light colour helpers give them a face that is transparent at rest.
 */
#include "MButtonStyleBase.h"

#include "ColorUtil.h"
#include "MButton.h"
#include "MPalette.h"

namespace {

bool isDisabled(const MButton *button) { return button->testAttribute(Qt::WA_Disabled); }
bool isUnderMouse(const MButton *button) { return button->testAttribute(Qt::WA_UnderMouse); }

}  // namespace

MButtonStyleBase::MButtonStyleBase(QObject *parent) : QObject(parent) {}

MButtonStyleBase *MButtonStyleBase::defaultStyle() {
  static MButtonStyleBase style;
  return &style;
}

QColor MButtonStyleBase::iconColor(const MButton *) const { return QColor(); }

bool MButtonStyleBase::isVerticalLayout() const { return false; }

QFont MButtonStyleBase::font(const MButton *button) const { return button->font(); }

QColor MButtonStyleBase::textColor(const MButton *button) const {
  const MPalette *palette = MPalette::forObject(button);
  if (isDisabled(button)) {
    return palette->text(5);
  }
  return palette->text(isUnderMouse(button) ? 0 : 1);
}

// Built on the virtual textColor, so a style that overrides that changes its border too. An
// enabled button gets half the alpha, 255 becoming 127.
QColor MButtonStyleBase::borderColor(const MButton *button) const {
  QColor color = textColor(button);
  if (button->isEnabled()) {
    color.setAlpha(color.alpha() / 2);
  }
  return color;
}

QColor MButtonStyleBase::backgroundColor(const MButton *button) const {
  const MPalette *palette = MPalette::forObject(button);
  // Dark palettes use the next background index: 3 instead of 2, or 2 instead of 1 when disabled.
  const int dark = palette->isDark() ? 1 : 0;
  if (isDisabled(button)) {
    return palette->background(1 + dark);
  }
  QColor color = palette->background(2 + dark);
  const QColor overlay = dark ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
  // Each state that holds adds one more faint layer, so a checked button under the mouse gets two
  // and a pressed one three.
  for (const bool layer : {button->isChecked(), isUnderMouse(button), button->isDown()}) {
    if (layer) {
      color = ColorUtil::compose({color, overlay});
    }
  }
  return color;
}

QSize MButtonStyleBase::iconSize() const { return QSize(16, 16); }

QMargins MButtonStyleBase::margins() const { return QMargins(12, 6, 12, 6); }

// At 96 dpi and ratio 1.5 this comes to exactly one device pixel.
double MButtonStyleBase::borderWidth() const { return 2.0 / 3.0; }

double MButtonStyleBase::cornerRadius() const { return 6.0; }

QColor MButtonStyleBase::lightTextColor(const MButton *button) {
  const MPalette *palette = MPalette::forObject(button);
  if (isDisabled(button)) {
    return palette->text(5);
  }
  if (button->isChecked()) {
    return QColor(Qt::white);
  }
  return palette->text(isUnderMouse(button) ? 0 : 1);
}

QColor MButtonStyleBase::lightBackgroundColor(const MButton *button) {
  const MPalette *palette = MPalette::forObject(button);
  // Tested before the checked state, so a checked button also shows the press.
  if (!isDisabled(button) && button->isDown()) {
    return palette->text(5);
  }
  if (!button->isChecked()) {
    return QColor(Qt::transparent);
  }
  return isUnderMouse(button) ? palette->accent().lighter(110) : palette->accent();
}
