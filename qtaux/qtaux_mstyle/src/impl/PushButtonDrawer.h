#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Push buttons stay the platform style's.
class PushButtonDrawer : public StyleDrawer {
 public:
  explicit PushButtonDrawer(QStyle *baseStyle);
  void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
};

}  // namespace mstyle_impl
