#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Tab bars: flat tabs with frame lines on their right and bottom.
class TabBarDrawer : public StyleDrawer {
 public:
  explicit TabBarDrawer(QStyle *baseStyle);
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
