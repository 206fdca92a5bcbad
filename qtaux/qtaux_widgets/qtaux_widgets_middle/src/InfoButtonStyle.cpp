/*
 * Describes a borderless face, transparent until pressed or checked, for MButton to render.
 */
#include "InfoButtonStyle.h"

InfoButtonStyle::InfoButtonStyle(QObject *parent) : MButtonStyleBase(parent) {}

InfoButtonStyle *InfoButtonStyle::global() {
  static InfoButtonStyle style;
  return &style;
}

QColor InfoButtonStyle::textColor(const MButton *button) const { return lightTextColor(button); }

QColor InfoButtonStyle::backgroundColor(const MButton *button) const {
  return lightBackgroundColor(button);
}

QMargins InfoButtonStyle::margins() const { return QMargins(2, 2, 2, 2); }

double InfoButtonStyle::borderWidth() const { return 0; }

// A face with just the 16-pixel icon is 20 wide, so MButton::renderImage cuts this radius of 16 to
// 10.
double InfoButtonStyle::cornerRadius() const { return iconSize().width(); }
