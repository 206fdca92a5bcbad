/*
 * Paints a complete slider in one call, from back to front: groove, filled part, tick marks, then
 * the handle on top. Groove and handle rectangles come from the proxy, and everything else is
 * derived from them along the slider's orientation. The filled part and the tick marks exclude
 * each other, as a slider with ticks gets no fill.
 */
#include "impl/SliderDrawer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QWidget>

#include "ColorUtil.h"
#include "DpiMetrics.h"
#include "MPalette.h"

namespace mstyle_impl {

SliderDrawer::SliderDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_complexControls = {QStyle::CC_Slider};
}

void SliderDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const {
  const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
  if (!slider) {
    return;
  }
  const bool horizontal = slider->orientation == Qt::Horizontal;
  const bool enabled = slider->state & QStyle::State_Enabled;
  const QRect groove = style()->subControlRect(control, slider, QStyle::SC_SliderGroove, widget);
  const QRect handle = style()->subControlRect(control, slider, QStyle::SC_SliderHandle, widget);
  const int handleLength = horizontal ? handle.width() : handle.height();
  // The distance the handle can travel: a groove of 200 with a handle of 20 leaves 180. Tick
  // spacing is measured on this distance, so that ticks match the positions of the handle's
  // centre.
  const int space = (horizontal ? groove.width() : groove.height()) - handleLength;

  const bool dark = paletteOf(widget)->isDark();
  QColor fillEdge(0x197FF1);
  QColor fillMiddle(0x1B85FB);
  QColor grooveEdge = dark ? QColor(255, 255, 255, 45) : QColor(0, 0, 0, 45);
  QColor grooveMiddle = dark ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 30);
  if (!enabled) {
    fillEdge = ColorUtil::disabledColor(fillEdge, false);
    fillMiddle = ColorUtil::disabledColor(fillMiddle, false);
    grooveEdge = ColorUtil::disabledColor(grooveEdge, dark);
    grooveMiddle = ColorUtil::disabledColor(grooveMiddle, dark);
  }

  // Not scaled: the groove's ends stay clear of the round handle at its extremes.
  const QRectF box = horizontal ? QRectF(groove).adjusted(2, 0, -2, 0) : QRectF(groove).adjusted(0, 2, 0, -2);
  const int thickness = horizontal ? groove.height() : groove.width();
  // Half the thickness, rounded up: a groove 5 thick gets radius 3.
  const int radius = (thickness + 1) / 2;

  // Shades across the groove, not along it: top to bottom when horizontal, left to right when
  // vertical. Object bounding mode stretches 0 to 1 over whatever shape is painted, so the same
  // helper serves the groove and the shorter filled part.
  const auto gradient = [horizontal](const QColor &edge, const QColor &middle) {
    QLinearGradient result(0, 0, horizontal ? 0 : 1, horizontal ? 1 : 0);
    result.setCoordinateMode(QGradient::ObjectBoundingMode);
    result.setColorAt(0, edge);
    result.setColorAt(0.5, middle);
    result.setColorAt(1, edge);
    return result;
  };

  painter->setPen(Qt::NoPen);
  painter->setBrush(gradient(grooveEdge, grooveMiddle));
  painter->drawRoundedRect(box, radius, radius);
  // At the minimum the fill is skipped, otherwise it would still reach from the groove's end to
  // the handle's centre.
  if (slider->tickPosition == QSlider::NoTicks && slider->sliderPosition != slider->minimum) {
    const double centre =
        horizontal ? handle.left() + handle.width() / 2.0 : handle.top() + handle.height() / 2.0;
    QRectF filled = box;
    // With upsideDown the minimum lies at the right or bottom end, so the fill keeps that end and
    // starts at the handle's centre. Otherwise it keeps the left or top end.
    if (slider->upsideDown) {
      (horizontal ? filled.setLeft(centre) : filled.setTop(centre));
    } else {
      (horizontal ? filled.setRight(centre) : filled.setBottom(centre));
    }
    painter->setBrush(gradient(fillEdge, fillMiddle));
    painter->drawRoundedRect(filled, radius, radius);
  }

  if (slider->tickPosition != QSlider::NoTicks) {
    const int interval = slider->tickInterval;
    const int range = slider->maximum - slider->minimum;
    // These defaults hold when there is no interval or the range is at most 1: the loop below then
    // does nothing and only the two end ticks appear.
    int count = 1;
    double step = space;
    double offset = 0;
    if (interval > 0 && range > 1) {
      // With range 100, interval 30 and space 180, count is 3, step is 54 and offset is 9: the
      // remainder of 10 is worth 18, and half of it goes before the first step. An interval larger
      // than the range divides to 0 and is raised to 1.
      count = qMax(1, range / interval);
      step = double(interval) * space / range;
      offset = double(range % interval) * space / range / 2;
    }
    const bool mini = widget && widget->testAttribute(Qt::WA_MacMiniSize);
    const DpiMetrics metrics = metricsOf(widget);
    const double penWidth = metrics.scaledF(mini ? 1.0 : 2.0);
    const double length = metrics.scaledF(mini ? 7.0 : 8.0);
    QPen pen(grooveEdge, penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter->setPen(pen);
    const double start = horizontal ? box.left() : box.top();
    const double end = horizontal ? box.right() : box.bottom();
    const double across = horizontal ? box.center().y() : box.center().x();
    const auto tick = [&](double along) {
      if (horizontal) {
        painter->drawLine(QPointF(along, across - length / 2), QPointF(along, across + length / 2));
      } else {
        painter->drawLine(QPointF(across - length / 2, along), QPointF(across + length / 2, along));
      }
    };
    // The end ticks are moved inwards by half the pen width, so that their strokes do not stick
    // out beyond the groove's ends.
    tick(start + penWidth / 2);
    // Starts at 1 because the ends are drawn separately. With a handle of 20 and the numbers
    // above, the inner ticks lie 73 and 127 after the start.
    for (int k = 1; k < count; ++k) {
      tick(start + handleLength / 2.0 + offset + k * step);
    }
    tick(end - penWidth / 2);
  }

  const double pixel = 1.0 / painterPixelRatio(painter);
  const double handleRadius = handleLength / 2.0;
  // State_Sunken alone could come from a press on the groove, so the handle must also be the
  // active part.
  const bool pressed =
      (slider->activeSubControls & QStyle::SC_SliderHandle) && (slider->state & QStyle::State_Sunken);
  QColor handleColor = pressed ? QColor(0xF0F0F0) : QColor(Qt::white);
  if (!enabled) {
    handleColor = ColorUtil::disabledColor(QColor(Qt::white), false);
  }
  // The tick pen may still be set here and would outline the handle. The translucent black shape
  // goes first, and the handle over it is one device pixel smaller on each side, which leaves a
  // thin rim visible.
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(0, 0, 0, 32));
  painter->drawRoundedRect(handle, handleRadius, handleRadius);
  painter->setBrush(handleColor);
  painter->drawRoundedRect(QRectF(handle).adjusted(pixel, pixel, -pixel, -pixel), handleRadius, handleRadius);
}

}  // namespace mstyle_impl
