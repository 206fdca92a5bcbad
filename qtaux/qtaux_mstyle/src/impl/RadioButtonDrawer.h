#pragma once

#include "impl/ToggleButtonDrawer.h"

namespace mstyle_impl {

// Radio buttons: a ring (none inside a menu) and a dot of half its size.
class RadioButtonDrawer : public ToggleButtonDrawer {
 public:
  explicit RadioButtonDrawer(QStyle *baseStyle);
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
