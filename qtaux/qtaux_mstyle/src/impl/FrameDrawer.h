#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// The one-pixel frame of fields: accent-coloured while focused and editable.
class FrameDrawer : public StyleDrawer {
 public:
  explicit FrameDrawer(QStyle *baseStyle);
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
