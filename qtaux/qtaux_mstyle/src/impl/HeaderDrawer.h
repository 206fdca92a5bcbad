#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Horizontal header views: flat sections with separator lines and a two-tone sort triangle.
class HeaderDrawer : public StyleDrawer {
 public:
  explicit HeaderDrawer(QStyle *baseStyle);
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
