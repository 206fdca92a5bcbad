#pragma once

#include "impl/StyleDrawer.h"

namespace mstyle_impl {

// Item-view cells: the check mark glyph, and accent-coloured rows of list widgets.
class ViewItemDrawer : public StyleDrawer {
 public:
  explicit ViewItemDrawer(QStyle *baseStyle);
  void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

}  // namespace mstyle_impl
