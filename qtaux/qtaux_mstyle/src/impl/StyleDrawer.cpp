/*
 * Holds the do-nothing defaults of the drawer interface and the small helpers that the concrete
 * drawers share for palettes, metrics, viewports and icon images. A drawer overrides the draw
 * methods for the elements it registers, so the defaults paint nothing.
 */
#include "impl/StyleDrawer.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

#include "ColorAdjustment.h"
#include "DpiMetrics.h"
#include "MPalette.h"
#include "SvgIcon.h"

namespace mstyle_impl {

// The pointer is kept but not deleted here, so the style must outlive the drawer. It must not be
// null, as style() dereferences it.
StyleDrawer::StyleDrawer(QStyle *baseStyle) : m_baseStyle(baseStyle) {}

StyleDrawer::~StyleDrawer() = default;

void StyleDrawer::drawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *,
                                     const QWidget *) const {}

void StyleDrawer::drawControl(QStyle::ControlElement, const QStyleOption *, QPainter *,
                              const QWidget *) const {}

void StyleDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *,
                                const QWidget *) const {}

MPalette *paletteOf(const QWidget *widget) { return MPalette::forObject(widget); }

DpiMetrics metricsOf(const QWidget *widget) { return widget ? DpiMetrics(widget) : DpiMetrics(); }

QPalette::ColorGroup colorGroupOf(const QStyleOption *option) {
  return option->state.testFlag(QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
}

void setViewportTo(QPainter *painter, const QRect &rect) {
  // Equal viewport and window give scale 1 and no shift, so coordinates keep their meaning. The
  // setting lasts until the caller restores the painter.
  painter->setViewport(rect);
  painter->setWindow(rect);
}

double painterPixelRatio(const QPainter *painter) {
  return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

QImage tintedIconImage(const SvgIcon &icon, const QSizeF &logicalSize, double ratio, const QColor &color) {
  // Device pixels are rounded to the nearest: 10.5 units at ratio 1.5 are 15.75, so 16 pixels.
  const QSize pixels(static_cast<int>(std::lround(logicalSize.width() * ratio)),
                     static_cast<int>(std::lround(logicalSize.height() * ratio)));
  QImage image = icon.toImage(pixels, Qt::IgnoreAspectRatio);
  image.setDevicePixelRatio(ratio);
  return ColorAdjustment(0, 0, 0, color).adjustedImage(image);
}

}  // namespace mstyle_impl
