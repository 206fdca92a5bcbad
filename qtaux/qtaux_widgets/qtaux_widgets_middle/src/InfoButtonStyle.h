#pragma once

#include "MButtonStyleBase.h"

// The small round face of an InfoButton.
class InfoButtonStyle : public MButtonStyleBase {
  Q_OBJECT

 public:
  explicit InfoButtonStyle(QObject *parent = nullptr);

  static InfoButtonStyle *global();

  QColor textColor(const MButton *button) const override;
  QColor backgroundColor(const MButton *button) const override;
  QMargins margins() const override;
  double borderWidth() const override;
  // The icon's width, so the radius clamps to a full circle.
  double cornerRadius() const override;
};
