/*
 * Paints the radio indicator, while the inherited drawControl lays out the indicator square and
 * the label. That method asks the style for the primitive named in the constructor here, and the
 * request arrives at drawPrimitive with the square as the option's rectangle.
 */
#include "impl/RadioButtonDrawer.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOption>

#include "MPalette.h"

namespace mstyle_impl {

RadioButtonDrawer::RadioButtonDrawer(QStyle *baseStyle)
    : ToggleButtonDrawer(baseStyle, QStyle::CE_RadioButton, QStyle::PE_IndicatorRadioButton,
                         QStyle::CE_RadioButtonLabel) {}

void RadioButtonDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  const double pixel = 1.0 / painterPixelRatio(painter);
  // Inset by one device pixel, which is 0.5 logical units at ratio 2, so the stroke centred on
  // this edge stays inside the option's rectangle.
  const QRectF box = QRectF(option->rect).adjusted(pixel, pixel, -pixel, -pixel);
  if (!qobject_cast<const QMenu *>(widget)) {
    painter->setPen(QPen(palette->controlBorder(), pixel));
    painter->setBrush(palette->background(0));
    painter->drawEllipse(box);
    if (option->state & QStyle::State_MouseOver) {
      painter->setPen(Qt::transparent);
      painter->setBrush(palette->accentHover());
      painter->drawEllipse(box);
    }
  }
  // The dot is drawn in menus too. A quarter comes off each side, so a box 12 wide gets a dot 6
  // wide.
  if (option->state & QStyle::State_On) {
    QColor color;
    if (option->state & QStyle::State_Selected) {
      color = palette->palette().color(QPalette::HighlightedText);
    } else {
      color = palette->text(option->state & QStyle::State_Enabled ? 0 : 2);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    const double dx = box.width() / 4;
    const double dy = box.height() / 4;
    painter->drawEllipse(box.adjusted(dx, dy, -dx, -dy));
  }
}

}  // namespace mstyle_impl
