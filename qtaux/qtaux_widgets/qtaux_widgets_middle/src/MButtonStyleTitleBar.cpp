/*
 * Overrides the base look with a larger icon, no border and no rounding, in the shared light
 * colours. A face with just the icon is 24 + 4 + 4 = 32 logical pixels each way.
 */
#include "MButtonStyleTitleBar.h"

MButtonStyleTitleBar::MButtonStyleTitleBar(QObject *parent) : MButtonStyleBase(parent) {}

MButtonStyleTitleBar *MButtonStyleTitleBar::global() {
  static MButtonStyleTitleBar style;
  return &style;
}

QColor MButtonStyleTitleBar::textColor(const MButton *button) const { return lightTextColor(button); }

QColor MButtonStyleTitleBar::backgroundColor(const MButton *button) const {
  return lightBackgroundColor(button);
}

QSize MButtonStyleTitleBar::iconSize() const { return QSize(24, 24); }

QMargins MButtonStyleTitleBar::margins() const { return QMargins(4, 4, 4, 4); }

double MButtonStyleTitleBar::borderWidth() const { return 0; }

double MButtonStyleTitleBar::cornerRadius() const { return 0; }
