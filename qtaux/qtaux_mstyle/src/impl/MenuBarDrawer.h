#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// The menu bar: flat items on the base colour over a bottom line.
class MenuBarDrawer : public StyleDrawer {
 public:
  explicit MenuBarDrawer(QStyle *baseStyle);
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
};

}  // namespace mstyle_impl
