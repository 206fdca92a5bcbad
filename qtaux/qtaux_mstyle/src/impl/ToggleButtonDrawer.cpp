/*
 * Lays out a toggle button and delegates both parts to the proxy: first the indicator, then the
 * label. The indicator is registered by this drawer, so its request comes back to the derived
 * class's drawPrimitive, whereas the label element is not registered and is painted elsewhere.
 */
#include "impl/ToggleButtonDrawer.h"

#include <QStyleOptionButton>

#include "DpiMetrics.h"
#include "MPalette.h"

namespace mstyle_impl {

ToggleButtonDrawer::ToggleButtonDrawer(QStyle *baseStyle, QStyle::ControlElement element,
                                       QStyle::PrimitiveElement indicator, QStyle::ControlElement label)
    : StyleDrawer(baseStyle), m_indicator(indicator), m_label(label) {
  m_controlElements = {int(element)};
  m_primitiveElements = {int(indicator)};
}

void ToggleButtonDrawer::drawControl(QStyle::ControlElement, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const {
  const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
  if (!button) {
    return;
  }
  const DpiMetrics metrics = metricsOf(widget);
  const QRect &rect = button->rect;
  const int side = metrics.scaled(14);
  QStyleOptionButton copy(*button);
  // Centred vertically: a side of 14 in a row 20 high starts 3 below the top.
  copy.rect = QRect(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
  style()->drawPrimitive(m_indicator, &copy, painter, widget);

  copy.rect = rect;
  // setLeft keeps the right edge, so the label shrinks by the 18 units given to indicator and gap.
  copy.rect.setLeft(rect.left() + side + metrics.scaled(4));
  copy.palette = paletteOf(widget)->palette();
  // The disabled text brush is copied into every colour group, so the label looks disabled
  // whichever group its painting reads.
  if (!(button->state & QStyle::State_Enabled)) {
    copy.palette.setBrush(QPalette::All, QPalette::WindowText,
                          copy.palette.brush(QPalette::Disabled, QPalette::WindowText));
  }
  style()->drawControl(m_label, &copy, painter, widget);
}

}  // namespace mstyle_impl
