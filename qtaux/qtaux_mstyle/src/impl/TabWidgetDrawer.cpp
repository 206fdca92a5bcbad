/*
 * Fills the page area of a tab widget with the window colour and draws a frame around it.
 */
#include "impl/TabWidgetDrawer.h"

#include <QPainter>
#include <QStyleOption>

#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

TabWidgetDrawer::TabWidgetDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_primitiveElements = {QStyle::PE_FrameTabWidget};
}

void TabWidgetDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const {
  painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
  // drawFrame is given no rectangle, so the viewport must be set to the option's rectangle first.
  setViewportTo(painter, option->rect);
  WidgetPaintUtil::drawFrame(paletteOf(widget)->frameLine(), painter);
}

}  // namespace mstyle_impl
