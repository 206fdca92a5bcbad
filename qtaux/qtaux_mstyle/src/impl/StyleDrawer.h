#pragma once

#include <QPalette>
#include <QSet>
#include <QStyle>

struct DpiMetrics;
class MPalette;
class SvgIcon;

namespace mstyle_impl {

// One control family's painting. The style hands a drawer exactly the elements it declares, with
// the painter saved and antialiasing on.
class StyleDrawer {
 public:
  explicit StyleDrawer(QStyle *baseStyle);
  virtual ~StyleDrawer();
  StyleDrawer(const StyleDrawer &) = delete;
  StyleDrawer &operator=(const StyleDrawer &) = delete;

  virtual void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                  QPainter *painter, const QWidget *widget) const;
  virtual void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const;
  virtual void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const;

  const QSet<int> &complexControls() const { return m_complexControls; }
  const QSet<int> &controlElements() const { return m_controlElements; }
  const QSet<int> &primitiveElements() const { return m_primitiveElements; }

  // The platform style under the proxy: for the platform's own drawing.
  QStyle *baseStyle() const { return m_baseStyle; }
  // The proxy, i.e. the style itself: for metrics, rectangles and nested elements, so that the
  // style's own overrides apply.
  const QStyle *style() const { return m_baseStyle->proxy(); }

 protected:
  QStyle *m_baseStyle;
  QSet<int> m_complexControls;
  QSet<int> m_controlElements;
  QSet<int> m_primitiveElements;
};

// Helpers the drawers share.

// The palette of the widget being drawn (the global one without a widget).
MPalette *paletteOf(const QWidget *widget);

// The widget's metrics, the 96-dpi default without a widget.
DpiMetrics metricsOf(const QWidget *widget);

// Active for an enabled option, Disabled otherwise.
QPalette::ColorGroup colorGroupOf(const QStyleOption *option);

// Points the painter's viewport at `rect` with an identity mapping, so that frame lines drawn along
// the viewport run along the rectangle's sides.
void setViewportTo(QPainter *painter, const QRect &rect);

// The device pixel ratio of the painter's device.
double painterPixelRatio(const QPainter *painter);

// A square or rectangular image of `logicalSize` at `ratio`, the icon stretched into it and tinted.
QImage tintedIconImage(const SvgIcon &icon, const QSizeF &logicalSize, double ratio, const QColor &color);

}  // namespace mstyle_impl
