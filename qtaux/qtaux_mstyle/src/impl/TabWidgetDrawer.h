#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// The frame of a tab widget's pages.
class TabWidgetDrawer : public StyleDrawer {
 public:
  explicit TabWidgetDrawer(QStyle *baseStyle);
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
