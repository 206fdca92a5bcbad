#pragma once

#include "impl/ToggleButtonDrawer.h"

namespace mstyle_impl {

// Check boxes: a framed square (none inside a menu) and the check mark glyph.
class CheckBoxDrawer : public ToggleButtonDrawer {
 public:
  explicit CheckBoxDrawer(QStyle *baseStyle);
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
