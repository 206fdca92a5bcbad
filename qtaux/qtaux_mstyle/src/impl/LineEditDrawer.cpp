/*
 * Paints a line edit in two steps: the panel fills the rectangle with the Base brush, then asks
 * the style for the frame, which must come second or the fill would cover it.
 */
#include "impl/LineEditDrawer.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QWidget>

namespace mstyle_impl {

LineEditDrawer::LineEditDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_primitiveElements = {QStyle::PE_PanelLineEdit, QStyle::PE_FrameLineEdit};
}

void LineEditDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
  if (element == QStyle::PE_PanelLineEdit) {
    if (!widget) {
      return;
    }
    painter->fillRect(option->rect, widget->palette().brush(colorGroupOf(option), QPalette::Base));
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, option, painter, widget);
    return;
  }
  // An option of another type, or a line width of 0 as in a frameless field, draws no frame.
  const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
  if (frame && frame->lineWidth > 0) {
    style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
  }
}

}  // namespace mstyle_impl
