/*
 * Overrides the base look with a tight, borderless face and the shared light colours. Icon size
 * and corner radius stay those of the base, 16 and 6.
 */
#include "MButtonStyleLight.h"

MButtonStyleLight::MButtonStyleLight(QObject *parent) : MButtonStyleBase(parent) {}

MButtonStyleLight *MButtonStyleLight::global() {
  static MButtonStyleLight style;
  return &style;
}

QColor MButtonStyleLight::textColor(const MButton *button) const { return lightTextColor(button); }

QColor MButtonStyleLight::backgroundColor(const MButton *button) const {
  return lightBackgroundColor(button);
}

QMargins MButtonStyleLight::margins() const { return QMargins(4, 4, 4, 4); }

double MButtonStyleLight::borderWidth() const { return 0; }
