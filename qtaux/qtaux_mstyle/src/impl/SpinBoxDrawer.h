#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Spin boxes: a flat field with the common frame and two small arrow buttons behind a divider.
class SpinBoxDrawer : public StyleDrawer {
 public:
  explicit SpinBoxDrawer(QStyle *baseStyle);
  void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
