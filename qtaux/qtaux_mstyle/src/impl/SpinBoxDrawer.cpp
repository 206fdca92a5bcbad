/*
 * Paints a spin box as background, frame, two step buttons and a divider, in that order.
 * drawComplexControl takes the part rectangles from the base style and requests the frame and
 * button symbols through the proxy. Arrow requests come back to drawPrimitive, which paints the
 * button's background and its triangle. Plus and minus symbols are not registered here, so they
 * are drawn elsewhere.
 */
#include "impl/SpinBoxDrawer.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <QWidget>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

SpinBoxDrawer::SpinBoxDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_complexControls = {QStyle::CC_SpinBox};
  m_primitiveElements = {QStyle::PE_IndicatorSpinUp, QStyle::PE_IndicatorSpinDown};
}

void SpinBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const {
  const auto *spinBox = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
  if (!spinBox) {
    return;
  }
  const MPalette *palette = paletteOf(widget);
  QStyleOptionSpinBox copy(*spinBox);
  painter->setPen(Qt::NoPen);
  painter->fillRect(option->rect, palette->palette().brush(colorGroupOf(option), QPalette::Base));
  if (spinBox->frame) {
    // The viewport change has to be undone before the buttons are drawn, hence the save and
    // restore around the frame.
    painter->save();
    setViewportTo(painter, baseStyle()->subControlRect(control, option, QStyle::SC_SpinBoxFrame, widget));
    style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
    painter->restore();
  }
  // Without buttons the divider is left out as well.
  if (spinBox->buttonSymbols == QAbstractSpinBox::NoButtons) {
    return;
  }
  const bool plusMinus = spinBox->buttonSymbols == QAbstractSpinBox::PlusMinus;
  const QRect up = baseStyle()->subControlRect(control, option, QStyle::SC_SpinBoxUp, widget);
  const QRect down = baseStyle()->subControlRect(control, option, QStyle::SC_SpinBoxDown, widget);
  // One copy serves both buttons and only its rectangle changes, so the primitive has to tell them
  // apart by element and position.
  copy.rect = up;
  style()->drawPrimitive(plusMinus ? QStyle::PE_IndicatorSpinPlus : QStyle::PE_IndicatorSpinUp, &copy,
                         painter, widget);
  copy.rect = down;
  style()->drawPrimitive(plusMinus ? QStyle::PE_IndicatorSpinMinus : QStyle::PE_IndicatorSpinDown, &copy,
                         painter, widget);
  painter->save();
  // Spans from the buttons' left edge to the option's bottom right corner at full height. With the
  // up button at x 80 in a box 100 by 24, the left frame line becomes a divider at x 80, 24 high.
  setViewportTo(painter, QRect(QPoint(up.left(), option->rect.top()), option->rect.bottomRight()));
  WidgetPaintUtil::drawFrameLines(palette->controlBorder(), WidgetPaintUtil::Left, painter);
  painter->restore();
}

void SpinBoxDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  const QRect &rect = option->rect;
  // Both buttons receive the same option state, so hover is decided by the cursor's position
  // within this rectangle. Without a widget there is nothing to map the cursor to, and the button
  // counts as not hovered.
  const bool underCursor = widget && rect.contains(widget->mapFromGlobal(QCursor::pos()));
  if (underCursor) {
    painter->fillRect(rect, palette->accentHover());
  } else {
    painter->fillRect(rect, palette->palette().brush(colorGroupOf(option), QPalette::Base));
  }
  const DpiMetrics metrics = metricsOf(widget);
  const QSize size = metrics.size(7, 4);
  // Centres the arrow with whole-number division: in a button 20 by 12, a 7 by 4 arrow starts 6
  // from the left and 4 from the top.
  const QRect box(rect.left() + (rect.width() - size.width()) / 2,
                  rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
  const double left = box.left();
  const double right = box.left() + box.width();
  const double middle = box.left() + box.width() / 2;
  const double top = box.top();
  const double bottom = box.top() + box.height();
  const bool pointsUp = element == QStyle::PE_IndicatorSpinUp;
  // The apex comes first, then the two base corners. For the down arrow top and bottom simply
  // swap.
  const QPointF triangle[] = {QPointF(middle, pointsUp ? top : bottom),
                              QPointF(left, pointsUp ? bottom : top),
                              QPointF(right, pointsUp ? bottom : top)};
  painter->setPen(Qt::NoPen);
  painter->setBrush(palette->text(1));
  painter->drawPolygon(triangle, 3);
}

}  // namespace mstyle_impl
