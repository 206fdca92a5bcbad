#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Sliders: a rounded gradient groove, the filled part up to the handle, tick marks and a round handle.
class SliderDrawer : public StyleDrawer {
 public:
  explicit SliderDrawer(QStyle *baseStyle);
  void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;
};

}  // namespace mstyle_impl
