/*
 * Claims CE_PushButton and passes it on with its arguments unchanged, so the base style paints the
 * complete button, bevel and label included.
 */
#include "impl/PushButtonDrawer.h"

namespace mstyle_impl {

PushButtonDrawer::PushButtonDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_controlElements = {QStyle::CE_PushButton};
}

void PushButtonDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
  baseStyle()->drawControl(element, option, painter, widget);
}

}  // namespace mstyle_impl
