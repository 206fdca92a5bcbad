#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// The scheme check boxes and radio buttons share: a 14-unit indicator at the left, vertically
// centred, and the label 4 units after it in the palette's colours.
class ToggleButtonDrawer : public StyleDrawer {
 public:
  ToggleButtonDrawer(QStyle *baseStyle, QStyle::ControlElement element, QStyle::PrimitiveElement indicator,
                     QStyle::ControlElement label);

  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;

 private:
  QStyle::PrimitiveElement m_indicator;
  QStyle::ControlElement m_label;
};

}  // namespace mstyle_impl
