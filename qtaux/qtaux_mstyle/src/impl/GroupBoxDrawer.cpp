/*
 * Lets the base style draw the group box with the text colour from the widget's palette, and draws
 * the box's frame as the common PE_Frame.
 */
#include "impl/GroupBoxDrawer.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

#include "MPalette.h"

namespace mstyle_impl {

GroupBoxDrawer::GroupBoxDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_complexControls = {QStyle::CC_GroupBox};
  m_primitiveElements = {QStyle::PE_FrameGroupBox};
}

void GroupBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const {
  const auto *groupBox = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
  // An option of another type has no textColor to replace, so nothing is drawn.
  if (!groupBox) {
    return;
  }
  // The option is const and belongs to the caller, so the colour is changed in a copy.
  QStyleOptionGroupBox copy(*groupBox);
  copy.textColor = paletteOf(widget)->palette().color(colorGroupOf(option), QPalette::Text);
  baseStyle()->drawComplexControl(control, &copy, painter, widget);
}

void GroupBoxDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const {
  // PE_Frame fills the viewport, so the option's rectangle has to be turned into one first.
  setViewportTo(painter, option->rect);
  style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
}

}  // namespace mstyle_impl
