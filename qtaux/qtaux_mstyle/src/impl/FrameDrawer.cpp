#include "impl/FrameDrawer.h"

#include <QStyleOption>

#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

FrameDrawer::FrameDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_primitiveElements = {QStyle::PE_Frame};
}

// Callers point the painter's viewport at the frame; the option's rectangle plays no part.
void FrameDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  const bool editing = (option->state & QStyle::State_HasFocus) && !(option->state & QStyle::State_ReadOnly);
  WidgetPaintUtil::drawFrame(editing ? palette->accentHover() : palette->controlBorder(), painter);
}

}  // namespace mstyle_impl
