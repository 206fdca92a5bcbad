#pragma once

#include "RoundedBoxGraphicsEffect.h"

namespace popup_box_impl {

// The smaller corners and the hairline border of popup panels.
class RoundedPopupBoxGraphicsEffect : public RoundedBoxGraphicsEffect {
  Q_OBJECT

 public:
  explicit RoundedPopupBoxGraphicsEffect(QWidget *widget);

  double cornerRadius() const override;
  QColor borderColor() const override;
  double borderWidth() const override;
};

}  // namespace popup_box_impl
