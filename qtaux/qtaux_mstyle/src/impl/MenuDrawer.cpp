/*
 * Paints popup menus: the panel, its frame, and each item with highlight, check mark or icon,
 * label, shortcut and submenu arrow. An item is laid out left to right first, and the icon, arrow
 * and texts are mirrored within the item's rectangle only when painted. Check marks go back
 * through the style as primitives, so they look like ordinary check boxes and radio buttons. The
 * margins used here must fit the item size that MStyleImpl::sizeFromContents() grants.
 */
#include "impl/MenuDrawer.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

namespace {

// Text is drawn into rectangles already measured for it, so TextDontClip keeps a glyph that
// reaches slightly outside from being cut.
constexpr int kTextFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;

void drawSeparator(const QStyleOptionMenuItem *item, QPainter *painter, const MPalette *palette) {
  // Smoothing would spread the thin line over two pixel rows and make it look pale.
  painter->setRenderHint(QPainter::Antialiasing, false);
  // One device pixel at any pixel ratio.
  painter->setPen(QPen(palette->separator(), 1.0 / painterPixelRatio(painter), Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin));
  const QRect &rect = item->rect;
  const int y = (rect.top() + rect.bottom()) / 2;
  painter->drawLine(rect.left(), y, rect.right(), y);
}

}  // namespace

MenuDrawer::MenuDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_controlElements = {QStyle::CE_MenuItem, QStyle::CE_MenuEmptyArea};
  m_primitiveElements = {QStyle::PE_PanelMenu, QStyle::PE_FrameMenu};
}

void MenuDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const {
  const MPalette *palette = paletteOf(widget);
  if (element == QStyle::PE_FrameMenu) {
    WidgetPaintUtil::drawFrame(palette->frameLine(), painter);
    return;
  }
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->fillRect(option->rect, palette->palette().brush(QPalette::Window));
}

void MenuDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const {
  const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
  // CE_MenuEmptyArea is claimed by this drawer but paints nothing, which also keeps the base style
  // from painting it.
  if (element != QStyle::CE_MenuItem || !item) {
    return;
  }
  const MPalette *palette = paletteOf(widget);
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    drawSeparator(item, painter, palette);
    return;
  }
  // Scrollers, tear-off handles and the remaining types draw nothing.
  if (item->menuItemType != QStyleOptionMenuItem::Normal &&
      item->menuItemType != QStyleOptionMenuItem::DefaultItem &&
      item->menuItemType != QStyleOptionMenuItem::SubMenu) {
    return;
  }
  const QPalette &colors = palette->palette();
  const DpiMetrics metrics = metricsOf(widget);
  const Qt::LayoutDirection direction = item->direction;
  const bool enabled = item->state & QStyle::State_Enabled;
  const bool active = enabled && (item->state & (QStyle::State_MouseOver | QStyle::State_Selected));

  const QRect outer = item->rect.marginsRemoved(metrics.margins(1));
  if (active) {
    painter->fillRect(outer, colors.brush(QPalette::Highlight));
  }

  QString label = item->text;
  QString shortcut;
  // Qt joins label and shortcut with a tab: "Open\tCtrl+O" splits into "Open" and "Ctrl+O". Only
  // the first tab counts, and without one the shortcut stays empty.
  const int tab = item->text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) {
    label = item->text.left(tab);
    shortcut = item->text.mid(tab + 1);
  }

  // At a scale of 1, an item of 200 by 26 at the origin has its content at (5, 5), sized 192 by
  // 16. The icon cell fills columns 5 to 20 and the text starts at 5 + 16 + 8 = 29, with or
  // without an icon, so labels line up.
  const QRect content = outer.marginsRemoved(metrics.scaled(QMargins(4, 4, 2, 4)));
  const int iconSide = metrics.scaled(16);
  const QRect iconCell(content.left(), content.top() + (content.height() - iconSide) / 2, iconSide, iconSide);
  QRect textArea = content;
  textArea.setLeft(content.left() + iconSide + metrics.scaled(8));
  QRect arrowBox;
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    // The lowest bit is set to make the height odd, which gives the tip a middle row: 7 stays 7
    // with a width of 4, and 14 becomes 15 with a width of 8.
    const int height = metrics.scaled(7) | 1;
    const int width = height / 2 + 1;
    arrowBox = QRect(content.left() + content.width() - width,
                     content.top() + (content.height() - height) / 2, width, height);
    textArea.setRight(arrowBox.left() - (metrics.scaled(8) + 1));
  }
  const int labelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  const int shortcutFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
  const QRect labelRect = style()->itemTextRect(item->fontMetrics, textArea, labelFlags, enabled, label);
  const QRect shortcutRect =
      style()->itemTextRect(item->fontMetrics, textArea, shortcutFlags, enabled, shortcut);

  // A check mark and an icon share one cell, so a checkable item shows its indicator and not its
  // icon.
  if (item->checkType != QStyleOptionMenuItem::NotCheckable) {
    QStyleOptionButton button;
    // Copies only the part common to all options, such as state and direction; palette and
    // rectangle are then replaced.
    button.QStyleOption::operator=(*item);
    button.palette = colors;
    if (item->checked) {
      button.state |= QStyle::State_On;
    }
    button.rect = iconCell.marginsRemoved(metrics.margins(2));
    const bool exclusive = item->checkType == QStyleOptionMenuItem::Exclusive;
    style()->drawPrimitive(exclusive ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox,
                           &button, painter, widget);
  } else if (!item->icon.isNull()) {
    const QIcon::Mode mode = active ? QIcon::Selected : enabled ? QIcon::Normal : QIcon::Disabled;
    item->icon.paint(painter, QStyle::visualRect(direction, item->rect, iconCell), Qt::AlignCenter, mode,
                     QIcon::Off);
  }

  QColor textColor = colors.color(active ? QPalette::HighlightedText : QPalette::Text);
  if (!enabled) {
    textColor = colors.color(QPalette::Disabled, QPalette::Text);
  }
  // The box was set only for submenus; a default QRect is not valid.
  if (arrowBox.isValid()) {
    const QRect box = QStyle::visualRect(direction, item->rect, arrowBox);
    const double left = box.left();
    // Adds the width because QRect::right() lies one column short of the outer edge.
    const double right = box.left() + box.width();
    const double top = box.top();
    const double bottom = box.top() + box.height();
    const double middle = top + box.height() / 2.0;
    const bool pointsRight = direction != Qt::RightToLeft;
    const QPointF triangle[] = {QPointF(pointsRight ? right : left, middle),
                                QPointF(pointsRight ? left : right, top),
                                QPointF(pointsRight ? left : right, bottom)};
    painter->setPen(Qt::NoPen);
    painter->setBrush(textColor);
    painter->drawPolygon(triangle, 3);
  }
  painter->setPen(textColor);
  painter->drawText(QStyle::visualRect(direction, item->rect, labelRect), kTextFlags, label);
  if (!shortcut.isEmpty()) {
    painter->drawText(QStyle::visualRect(direction, item->rect, shortcutRect), kTextFlags, shortcut);
  }
}

}  // namespace mstyle_impl
