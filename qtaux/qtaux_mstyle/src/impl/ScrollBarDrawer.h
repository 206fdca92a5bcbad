#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// The toolkit's scroll bars: only a rounded thumb; other scroll bars stay the platform style's.
class ScrollBarDrawer : public StyleDrawer {
 public:
  explicit ScrollBarDrawer(QStyle *baseStyle);
  void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
};

}  // namespace mstyle_impl
