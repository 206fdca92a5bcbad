/*
 * Paints a combo box as a flat field with the common frame and a triangle, and leaves the label to
 * the base style with the focus state removed. The base style also says where the arrow area lies,
 * so the triangle follows its layout.
 */
#include "impl/ComboBoxDrawer.h"

#include <QPainter>
#include <QStyleOptionComboBox>

#include "DpiMetrics.h"
#include "MPalette.h"

namespace mstyle_impl {

ComboBoxDrawer::ComboBoxDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_complexControls = {QStyle::CC_ComboBox};
  m_controlElements = {QStyle::CE_ComboBoxLabel};
}

void ComboBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  const bool enabled = option->state & QStyle::State_Enabled;
  if (enabled && (option->state & QStyle::State_MouseOver)) {
    painter->fillRect(option->rect, palette->accentHover());
  } else {
    painter->fillRect(option->rect, palette->palette().brush(colorGroupOf(option), QPalette::Base));
  }
  style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);

  const int side = metricsOf(widget).scaled(8);
  const QRect arrow = baseStyle()->subControlRect(control, option, QStyle::SC_ComboBoxArrow, widget);
  const int dx = (arrow.width() - side) / 2;
  const int dy = (arrow.height() - side) / 2;
  // Centres the box in the arrow area. With side 12 and an area 20 wide, dx is 4 and the box 12
  // wide; an area 21 wide also gives dx 4, and the box grows to 13.
  const QRect box = arrow.adjusted(dx, dy, -dx, -dy);
  // The width is added to left() because QRect::right() lies one pixel short of the far edge.
  const QPointF triangle[] = {QPointF(box.left() + box.width() / 2, box.top() + box.height()),
                              QPointF(box.left(), box.top()), QPointF(box.left() + box.width(), box.top())};
  painter->setPen(Qt::NoPen);
  painter->setBrush(palette->text(2));
  painter->drawPolygon(triangle, 3);
}

void ComboBoxDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
  // The copy must have the full combo box type: a plain QStyleOption would lose the text and icon
  // that the label needs.
  if (const auto *comboBox = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
    QStyleOptionComboBox copy(*comboBox);
    copy.state &= ~QStyle::State_HasFocus;
    baseStyle()->drawControl(element, &copy, painter, widget);
    return;
  }
  QStyleOption copy(*option);
  copy.state &= ~QStyle::State_HasFocus;
  baseStyle()->drawControl(element, &copy, painter, widget);
}

}  // namespace mstyle_impl
