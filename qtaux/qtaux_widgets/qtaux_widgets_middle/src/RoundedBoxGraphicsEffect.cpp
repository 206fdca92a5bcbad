/*
 * Draws a widget into a cached offscreen image, cuts the corners out with an alpha mask, strokes
 * an optional border and copies the result to the real painter. Subclasses shape the result
 * through the virtual getters and drawSource, which draw calls on every repaint. The image is
 * reallocated when the widget's pixel size changes, while the mask does not depend on that size
 * and is stretched to fit as a nine-patch. Both caches are dropped when the DPI metrics differ
 * from those of the last draw, so cornerMask relies on draw having updated m_metrics first.
 */
#include "RoundedBoxGraphicsEffect.h"

#include <QStyle>
#include <qdrawutil.h>
#include <QPainter>
#include <QWidget>
#include <cmath>

RoundedBoxGraphicsEffect::RoundedBoxGraphicsEffect(QWidget *widget)
    : QGraphicsEffect(widget), m_widget(widget) {
  widget->setGraphicsEffect(this);
}

double RoundedBoxGraphicsEffect::cornerRadius() const { return 10.0; }

QColor RoundedBoxGraphicsEffect::borderColor() const { return QColor(); }

double RoundedBoxGraphicsEffect::borderWidth() const { return 0; }

QColor RoundedBoxGraphicsEffect::backgroundColor() const { return QColor(Qt::transparent); }

// DrawWindowBackground is left out of the flags because draw has already filled the region with
// backgroundColor.
void RoundedBoxGraphicsEffect::drawSource(QPainter *painter, const QRegion &region) {
  m_widget->render(painter, QPoint(), region, QWidget::DrawChildren | QWidget::IgnoreMask);
}

// Built on first use and kept until draw clears it, so a changed cornerRadius or borderWidth shows
// up in the mask only after a metrics change.
const QPixmap &RoundedBoxGraphicsEffect::cornerMask(double ratio) {
  if (m_cornerMask.isNull()) {
    const double radius = m_metrics.scaledF(cornerRadius());
    // Two corners plus a straight stretch of 64 that can be tiled. A scaled radius of 10 gives a
    // side of 84, which is 168 pixels at a ratio of 2.
    const double side = 2 * radius + 64;
    const int pixels = int(std::ceil(side * ratio));
    m_cornerMask = QPixmap(pixels, pixels);
    m_cornerMask.setDevicePixelRatio(ratio);
    m_cornerMask.fill(Qt::transparent);
    QPainter painter(&m_cornerMask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::black));
    // Half the pen width, so the mask's edge runs along the middle of the border stroke and no
    // content shows outside the border.
    const double inset = borderWidth() / ratio / 2;
    painter.drawRoundedRect(QRectF(0, 0, side, side).adjusted(inset, inset, -inset, -inset), radius, radius);
  }
  return m_cornerMask;
}

// Clips the widget's rectangle by each ancestor up to its window, so parts scrolled out of view
// are not rendered.
QRegion RoundedBoxGraphicsEffect::visibleRegion() const {
  QRegion region(m_widget->rect());
  if (!m_widget->isWindow()) {
    for (QWidget *ancestor = m_widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
      // The ancestor's rectangle in this widget's coordinates: a child at y = -30 in a parent 100
      // high sees it at y = 30 with height 100.
      region &= QRect(m_widget->mapFrom(ancestor, QPoint(0, 0)), ancestor->size());
      if (ancestor->isWindow()) {
        break;
      }
    }
  }
  return region;
}

void RoundedBoxGraphicsEffect::draw(QPainter *painter) {
  const DpiMetrics metrics(m_widget);
  if (!(metrics == m_metrics)) {
    m_metrics = metrics;
    m_image = QImage();
    m_cornerMask = QPixmap();
  }
  const double ratio = metrics.devicePixelRatio;
  const QSize pixels(int(std::ceil(m_widget->width() * ratio)), int(std::ceil(m_widget->height() * ratio)));
  if (pixels.isEmpty()) {
    return;
  }
  if (m_image.size() != pixels) {
    m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  }
  m_image.setDevicePixelRatio(ratio);
  const QRegion region = visibleRegion();
  const QRect rect = m_widget->rect();
  const double radius = metrics.scaledF(cornerRadius());
  {
    QPainter offscreen(&m_image);
    offscreen.setRenderHint(QPainter::Antialiasing);
    offscreen.setClipRegion(region);
    // Source overwrites instead of blending; the image still holds the previous frame, which would
    // shine through a translucent background otherwise.
    offscreen.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &part : region) {
      offscreen.fillRect(part, backgroundColor());
    }
    offscreen.setCompositionMode(QPainter::CompositionMode_SourceOver);
    drawSource(&offscreen, region);
    // DestinationIn keeps what is already drawn in proportion to the mask's alpha. It must follow
    // drawSource, so that children are cut at the corners too, and precede the border, which is
    // not masked.
    offscreen.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const QPixmap &mask = cornerMask(ratio);
    // One more than the rounded-up radius, so the whole curve lies in the unscaled corner tiles. A
    // radius of 10 gives 11, or 22 mask pixels at a ratio of 2.
    const int margin = int(std::ceil(radius)) + 1;
    const int sourceMargin = int(std::lround(margin * ratio));
    qDrawBorderPixmap(&offscreen, rect, QMargins(margin, margin, margin, margin), mask, mask.rect(),
                      QMargins(sourceMargin, sourceMargin, sourceMargin, sourceMargin),
                      QTileRules(Qt::RepeatTile));
    if (std::abs(borderWidth()) > 1e-12) {
      offscreen.setCompositionMode(QPainter::CompositionMode_SourceOver);
      // A width of 1 at a ratio of 2 becomes a pen of 0.5, which is one device pixel.
      const double penWidth = borderWidth() / ratio;
      offscreen.setBrush(Qt::NoBrush);
      offscreen.setPen(QPen(borderColor(), penWidth));
      const double inset = penWidth / 2;
      offscreen.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const QRect &part : region) {
    // The source rectangle is in image pixels and the target in widget coordinates, hence the
    // multiplication by the ratio.
    const QRectF source(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio);
    painter->drawImage(QRectF(part), m_image, source);
  }
  painter->restore();
}
