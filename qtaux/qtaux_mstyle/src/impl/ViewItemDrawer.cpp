/*
 * Paints the check mark of view items and the background of highlighted list rows. The mark is
 * rendered as an image at device resolution, tinted, then drawn clipped to its cell. Row
 * backgrounds are painted here only for an enabled QListWidget, and all other panels go to the
 * base style.
 */
#include "impl/ViewItemDrawer.h"

#include <QListWidget>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

#include "MPalette.h"
#include "SvgIcon.h"
#include "impl/CheckMarkIcon.h"

namespace mstyle_impl {

ViewItemDrawer::ViewItemDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_primitiveElements = {QStyle::PE_IndicatorItemViewItemCheck, QStyle::PE_PanelItemViewItem};
}

void ViewItemDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
  const bool selected = option->state & QStyle::State_Selected;
  if (element == QStyle::PE_IndicatorItemViewItemCheck) {
    // An item that is not checked shows nothing, not even an empty box.
    if (!(option->state & QStyle::State_On)) {
      return;
    }
    const double ratio = painterPixelRatio(painter);
    // The image is square and sized by the cell's height: 16 units at ratio 1.5 make 24 pixels.
    const int side = static_cast<int>(std::lround(option->rect.height() * ratio));
    QImage image = checkMarkIcon().toImage(QSize(side, side), Qt::IgnoreAspectRatio);
    image.setDevicePixelRatio(ratio);
    {
      // SourceIn keeps the mark's transparency and replaces its colour. The inner block ends this
      // painter before the image is drawn.
      QPainter tint(&image);
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      tint.fillRect(QRectF(0, 0, side / ratio, side / ratio),
                    option->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
    const QRegion clip = painter->clipRegion();
    const bool clipping = painter->hasClipping();
    painter->setClipRect(option->rect, Qt::IntersectClip);
    painter->drawImage(QRectF(option->rect), image);
    // Setting a region switches clipping on, so the saved flag has to be restored last.
    painter->setClipRegion(clip);
    painter->setClipping(clipping);
    return;
  }
  const bool hovered = option->state & QStyle::State_MouseOver;
  const auto *list = qobject_cast<const QListWidget *>(widget);
  if (!list || !list->isEnabled() || !(hovered || selected)) {
    baseStyle()->drawPrimitive(element, option, painter, widget);
    return;
  }
  const MPalette *palette = paletteOf(widget);
  QColor fill = palette->accentHover();
  // Selection wins over hover. Outside dark mode the accent is made about 60 percent opaque, 152
  // of 255.
  if (selected) {
    fill = palette->accent();
    if (!palette->isDark()) {
      fill.setAlpha(152);
    }
  }
  painter->fillRect(option->rect, fill);
}

}  // namespace mstyle_impl
