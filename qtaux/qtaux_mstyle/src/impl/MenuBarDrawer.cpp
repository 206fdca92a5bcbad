#include "impl/MenuBarDrawer.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

MenuBarDrawer::MenuBarDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_controlElements = {QStyle::CE_MenuBarEmptyArea, QStyle::CE_MenuBarItem};
}

void MenuBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  const QPalette &colors = palette->palette();
  if (element == QStyle::CE_MenuBarEmptyArea) {
    painter->fillRect(option->rect, colors.brush(QPalette::Base));
    WidgetPaintUtil::drawFrameLines(palette->frameLine(), WidgetPaintUtil::Bottom, painter);
    return;
  }
  const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
  if (!item) {
    return;
  }
  const bool enabled = item->state & QStyle::State_Enabled;
  const bool active = enabled && (item->state & (QStyle::State_MouseOver | QStyle::State_Selected));
  QColor textColor = palette->text(enabled ? 0 : 3);
  if (active) {
    textColor = colors.color(QPalette::HighlightedText);
  }
  painter->setClipRect(item->rect);
  painter->fillRect(item->rect, colors.brush(active ? QPalette::Highlight : QPalette::Base));
  // The line runs along the whole bar; the clip keeps this item's part of it.
  WidgetPaintUtil::drawFrameLines(palette->frameLine(), WidgetPaintUtil::Bottom, painter);
  painter->setPen(textColor);
  // Menu bar texts carry their mnemonic marker, which must not show as a literal "&".
  painter->drawText(item->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->text);
}

}  // namespace mstyle_impl
