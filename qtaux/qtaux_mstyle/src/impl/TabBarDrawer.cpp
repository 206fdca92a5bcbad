/*
 * Paints tabs and the strip behind them. For a whole tab, drawControl fills the background, adds
 * the frame lines and the icon, then sends the remaining rectangle through the proxy as
 * CE_TabBarTabLabel. That request returns to the same method, whose second case draws the text.
 * Both cases take their colours from the option's palette and the same group, so text and
 * background match.
 */
#include "impl/TabBarDrawer.h"

#include <QDebug>
#include <QMetaEnum>
#include <QPainter>
#include <QStyleOptionTab>
#include <QWidget>

#include "DpiMetrics.h"
#include "MPalette.h"
#include "WidgetPaintUtil.h"

namespace mstyle_impl {

namespace {

// Unlike colorGroupOf, this tells active from inactive windows, so an enabled tab in an inactive
// window gets the Inactive colours. Disabled takes precedence over both.
QPalette::ColorGroup tabColorGroup(const QStyleOption *option) {
  if (!(option->state & QStyle::State_Enabled)) {
    return QPalette::Disabled;
  }
  return option->state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
}

}  // namespace

TabBarDrawer::TabBarDrawer(QStyle *baseStyle) : StyleDrawer(baseStyle) {
  m_controlElements = {QStyle::CE_TabBarTab, QStyle::CE_TabBarTabLabel};
  m_primitiveElements = {QStyle::PE_FrameTabBarBase};
}

void TabBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
  const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
  if (!tab) {
    return;
  }
  const QPalette::ColorGroup group = tabColorGroup(tab);
  const bool selected = tab->state & QStyle::State_Selected;
  const QRect &rect = tab->rect;
  switch (element) {
    case QStyle::CE_TabBarTab: {
      painter->fillRect(rect, tab->palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
      painter->save();
      // The frame lines follow the viewport, so it is set to this tab only and restored before the
      // icon and label are painted.
      setViewportTo(painter, rect);
      WidgetPaintUtil::drawFrameLines(paletteOf(widget)->frameLine(),
                                      WidgetPaintUtil::Right | WidgetPaintUtil::Bottom, painter);
      painter->restore();
      const DpiMetrics metrics = metricsOf(widget);
      // An icon with an empty size counts as no icon, so it takes no space from the label.
      const bool withIcon = !tab->icon.isNull() && tab->iconSize.width() > 0 && tab->iconSize.height() > 0;
      QRect label = rect;
      // Room for the label without the gap and the right button. A tab 120 wide with a button of
      // 16 and a gap of 4 leaves 100, and an icon of 16 reduces that to 84. The label then runs
      // from 20 to 104, just up to the button.
      int width = rect.width() - metrics.scaled(4) - qMax(0, tab->rightButtonSize.width());
      if (withIcon) {
        const QRect iconRect(rect.left(), rect.top() + (rect.height() - tab->iconSize.height()) / 2,
                             tab->iconSize.width(), tab->iconSize.height());
        const bool enabled = tab->state & QStyle::State_Enabled;
        tab->icon.paint(painter, iconRect, Qt::AlignLeft | Qt::AlignTop,
                        enabled ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        label.setLeft(iconRect.left() + iconRect.width() + metrics.scaled(4));
        width -= tab->iconSize.width();
      }
      // Must follow setLeft, which moves the left edge and keeps the right one. Setting the width
      // afterwards fixes the right edge.
      label.setWidth(width);
      QStyleOptionTab copy(*tab);
      copy.rect = label;
      style()->drawControl(QStyle::CE_TabBarTabLabel, &copy, painter, widget);
      return;
    }
    case QStyle::CE_TabBarTabLabel:
      painter->setPen(tab->palette.color(group, selected ? QPalette::HighlightedText : QPalette::ButtonText));
      // Tab texts carry their mnemonic marker, which must not show as a literal "&".
      painter->drawText(rect, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
      return;
    // Only the two elements registered in the constructor are expected. Anything else is logged
    // and nothing is painted.
    default:
      qCritical() << "Unexpected paint request of control element:"
                  << QMetaEnum::fromType<QStyle::ControlElement>().valueToKey(element);
  }
}

void TabBarDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const {
  // The base is painted over the widget's own rectangle rather than the option's, so without a
  // widget there is no area to fill.
  if (!widget) {
    return;
  }
  painter->fillRect(widget->rect(), option->palette.brush(QPalette::Base));
  WidgetPaintUtil::drawFrameLines(paletteOf(widget)->frameLine(), WidgetPaintUtil::Bottom, painter);
}

}  // namespace mstyle_impl
