/*
 * Draws horizontal headers as flat sections with separator lines and a two-tone sort arrow, and
 * passes vertical ones to the base style. CE_Header puts a whole section together: it calls back
 * into drawControl for the background, takes the label and the arrow's place from the base style,
 * and ends in drawPrimitive for the arrow.
 */
#include "impl/HeaderDrawer.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

namespace {

// The option decides when it is a header option. Otherwise the widget is asked, and without a
// QHeaderView the header counts as horizontal.
bool isVertical(const QStyleOption *option, const QWidget *widget) {
  if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
    return header->orientation == Qt::Vertical;
  }
  const auto *view = qobject_cast<const QHeaderView *>(widget);
  return view && view->orientation() == Qt::Vertical;
}

}  // namespace

HeaderDrawer::HeaderDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_controlElements = {QStyle::CE_HeaderEmptyArea, QStyle::CE_Header, QStyle::CE_HeaderSection};
  m_primitiveElements = {QStyle::PE_IndicatorHeaderArrow};
}

void HeaderDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
  if (isVertical(option, widget)) {
    baseStyle()->drawControl(element, option, painter, widget);
    return;
  }
  if (element == QStyle::CE_HeaderEmptyArea) {
    painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
    return;
  }
  const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
  if (!header) {
    return;
  }
  const MPalette *palette = paletteOf(widget);
  if (element == QStyle::CE_HeaderSection) {
    // Pressed is tested before hovered, since a section under the mouse button is usually both.
    // darker(200) halves the brightness.
    if (header->state & QStyle::State_Sunken) {
      painter->fillRect(header->rect, palette->accentHover().darker(200));
    } else if (header->state & QStyle::State_MouseOver) {
      painter->fillRect(header->rect, palette->accentHover());
    } else {
      painter->fillRect(header->rect, header->palette.brush(QPalette::Base));
      painter->save();
      setViewportTo(painter, header->rect);
      // With lines on the right and bottom only, neighbouring sections have one line between them,
      // not two.
      WidgetPaintUtil::drawFrameLines(palette->separator(), WidgetPaintUtil::Right | WidgetPaintUtil::Bottom,
                                      painter);
      painter->restore();
    }
    return;
  }
  // CE_Header: the section, then the platform's label, then this style's sort arrow, all inside the section.
  const QRegion clip = painter->clipRegion();
  // setClipRect replaces the caller's clip and turns clipping on, so both the region and the flag
  // are kept for the end.
  const bool clipping = painter->hasClipping();
  painter->setClipRect(header->rect);
  drawControl(QStyle::CE_HeaderSection, header, painter, widget);
  QStyleOptionHeader copy(*header);
  const QRect label = baseStyle()->subElementRect(QStyle::SE_HeaderLabel, header, widget);
  // Without a valid label rectangle the label is skipped, but the arrow is still drawn.
  if (label.isValid()) {
    copy.rect = label;
    baseStyle()->drawControl(QStyle::CE_HeaderLabel, &copy, painter, widget);
  }
  if (header->sortIndicator != QStyleOptionHeader::None) {
    copy.rect = baseStyle()->subElementRect(QStyle::SE_HeaderArrow, header, widget);
    drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &copy, painter, widget);
  }
  painter->setClipRegion(clip);
  // This has to come last, because setClipRegion turns clipping on even if it was off before.
  painter->setClipping(clipping);
}

void HeaderDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
  const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
  if (!header) {
    return;
  }
  if (header->orientation == Qt::Vertical) {
    baseStyle()->drawPrimitive(element, option, painter, widget);
    return;
  }
  if (header->sortIndicator == QStyleOptionHeader::None) {
    return;
  }
  const MPalette *palette = paletteOf(widget);
  const DpiMetrics metrics = metricsOf(widget);
  const QRect &rect = header->rect;
  // The low bit makes the width odd, so the tip falls on a middle pixel: 7 stays 7 at 96 dpi, and
  // 14 becomes 15 at 192 dpi.
  const int w = metrics.scaled(7) | 1;
  const int margin = metrics.scaled(2);
  const int x = rect.left() + (rect.width() - w) / 2;
  const bool up = header->sortIndicator == QStyleOptionHeader::SortUp;
  // With w 7, margin 2 and top 0, SortUp puts the base at 2 and the tip at 5, so the triangle
  // points down. SortDown swaps the two.
  const int baseY = up ? rect.top() + margin : rect.top() + margin + w / 2;
  const int tipY = up ? rect.top() + margin + w / 2 : rect.top() + margin;
  const int towardsBase = up ? -1 : 1;

  const QPen previousPen = painter->pen();
  const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
  // Without antialiasing the one-pixel lines stay sharp.
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  // An outline in the stronger text colour and one just inside it in the weaker one.
  QPen pen(palette->text(1), 1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
  painter->setPen(pen);
  const QPoint outer[] = {QPoint(x, baseY), QPoint(x + w - 1, baseY), QPoint(x + w / 2, tipY)};
  painter->drawPolygon(outer, 3);
  pen.setColor(palette->text(2));
  painter->setPen(pen);
  // The inner triangle shares the base row and has its tip one pixel nearer. With x 0, w 7 and
  // SortUp as above, the outer corners are (0,2), (6,2), (3,5) and the inner ones (1,2), (5,2),
  // (3,4), so the weaker colour covers the base between its end pixels.
  const QPoint inner[] = {QPoint(x + 1, baseY), QPoint(x + w - 2, baseY),
                          QPoint(x + w / 2, tipY + towardsBase)};
  painter->drawPolygon(inner, 3);
  painter->setPen(previousPen);
  painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

}  // namespace mstyle_impl
