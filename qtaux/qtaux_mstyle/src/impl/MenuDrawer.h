#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Menus: a flat panel, highlighted rows with icon or check cell, label, shortcut and sub-menu arrow.
class MenuDrawer : public StyleDrawer {
 public:
  explicit MenuDrawer(QStyle *baseStyle);
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
