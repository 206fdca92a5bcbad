/*
 * Paints the scroll bars of MScrollBar widgets and leaves all others to the base style.
 * drawComplexControl works out where the thumb is and sends a copied option through the proxy as
 * CE_ScrollBarSlider, which brings it back to drawControl for the actual painting. drawControl can
 * also paint the two line buttons as triangles, but only when they are requested on their own,
 * since the complex control does not ask for them.
 */
#include "impl/ScrollBarDrawer.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "DpiMetrics.h"
#include "MScrollBar.h"

namespace mstyle_impl {

namespace {

// Both casts must succeed: the widget selects the look, and the option must carry slider data,
// because the callers dereference it afterwards without another check.
bool isToolkitBar(const QStyleOption *option, const QWidget *widget) {
  return qobject_cast<const MScrollBar *>(widget) && qstyleoption_cast<const QStyleOptionSlider *>(option);
}

}  // namespace

ScrollBarDrawer::ScrollBarDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_complexControls = {QStyle::CC_ScrollBar};
  m_controlElements = {QStyle::CE_ScrollBarAddLine, QStyle::CE_ScrollBarSubLine, QStyle::CE_ScrollBarSlider};
}

void ScrollBarDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const {
  if (!isToolkitBar(option, widget)) {
    baseStyle()->drawComplexControl(control, option, painter, widget);
    return;
  }
  // Only the thumb: no groove, no line buttons.
  const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
  if (!(bar->subControls & QStyle::SC_ScrollBarSlider)) {
    return;
  }
  // Asked of the proxy, so the thumb sits where the style's own geometry puts it. An invalid
  // rectangle means there is no thumb to draw.
  const QRect slider = style()->subControlRect(control, bar, QStyle::SC_ScrollBarSlider, widget);
  if (!slider.isValid()) {
    return;
  }
  QStyleOptionSlider copy(*bar);
  // State_Sunken describes the whole bar. It is dropped unless the thumb is the active part, so
  // pressing elsewhere does not mark the thumb as pressed.
  if (!(bar->activeSubControls & QStyle::SC_ScrollBarSlider)) {
    copy.state &= ~QStyle::State_Sunken;
  }
  copy.rect = slider;
  style()->drawControl(QStyle::CE_ScrollBarSlider, &copy, painter, widget);
}

void ScrollBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
  if (!isToolkitBar(option, widget)) {
    baseStyle()->drawControl(element, option, painter, widget);
    return;
  }
  const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
  const bool vertical = bar->orientation == Qt::Vertical;
  const bool hovered = bar->state & QStyle::State_MouseOver;
  const QRect &rect = bar->rect;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(bar->palette.brush(QPalette::Button));
  if (element == QStyle::CE_ScrollBarSlider) {
    // The thumb grows from 5 to 8 units under the mouse but never exceeds the bar. At scale 1, a
    // hovered vertical bar 6 pixels wide gets a 6 pixel thumb with corner radius 3.
    const int thickness =
        qMin(metricsOf(widget).scaled(hovered ? 8 : 5), vertical ? rect.width() : rect.height());
    const QSize size = vertical ? QSize(thickness, rect.height()) : QSize(rect.width(), thickness);
    const QRect thumb = QStyle::alignedRect(bar->direction, Qt::AlignCenter, size, rect);
    painter->drawRoundedRect(thumb, thickness / 2.0, thickness / 2.0);
    return;
  }
  // Line buttons show only while hovered, and an empty rectangle has no room for a triangle.
  if (!hovered || rect.isEmpty()) {
    return;
  }
  const bool add = element == QStyle::CE_ScrollBarAddLine;
  const double left = rect.left();
  // Computed from the width because QRect::right() is one less than left + width, which would make
  // the triangle a pixel short.
  const double right = rect.left() + rect.width();
  const double top = rect.top();
  const double bottom = rect.top() + rect.height();
  const double centreX = left + rect.width() / 2.0;
  const double centreY = top + rect.height() / 2.0;
  QPolygonF triangle;
  // The add button points towards larger coordinates, down or right, and the sub button points the
  // opposite way.
  if (vertical) {
    triangle = add ? QPolygonF({QPointF(left, top), QPointF(right, top), QPointF(centreX, bottom)})
                   : QPolygonF({QPointF(left, bottom), QPointF(right, bottom), QPointF(centreX, top)});
  } else {
    triangle = add ? QPolygonF({QPointF(left, top), QPointF(left, bottom), QPointF(right, centreY)})
                   : QPolygonF({QPointF(right, top), QPointF(right, bottom), QPointF(left, centreY)});
  }
  painter->drawPolygon(triangle);
}

}  // namespace mstyle_impl
