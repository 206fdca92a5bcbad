#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Line edits: the field's base colour inside the common frame.
class LineEditDrawer : public StyleDrawer {
 public:
  explicit LineEditDrawer(QStyle *baseStyle);
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
