#pragma once

#include "MButtonStyleBase.h"

// Borderless buttons with a transparent face that fills with the accent when checked: the
// control program's buttons.
class MButtonStyleLight : public MButtonStyleBase {
  Q_OBJECT

 public:
  explicit MButtonStyleLight(QObject *parent = nullptr);

  static MButtonStyleLight *global();

  QColor textColor(const MButton *button) const override;
  QColor backgroundColor(const MButton *button) const override;
  QMargins margins() const override;
  double borderWidth() const override;
};
