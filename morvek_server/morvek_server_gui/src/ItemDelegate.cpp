/*
 * Draws in two layers: a fill over the whole item rectangle, then the stock delegate with a copied
 * option that carries the replaced palette.
 */
#include "ItemDelegate.h"

#include <QPainter>

#include "MPalette.h"

ItemDelegate::ItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem changed = option;
  changed.palette = MPalette::forObject(parent())->palette();
  // Disabled takes precedence over the window's state.
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active)  ? QPalette::Active
                                                                              : QPalette::Inactive;
  // The fill comes first, since it would otherwise cover the item's text.
  painter->fillRect(option.rect, changed.palette.color(group, QPalette::Base));
  QStyledItemDelegate::paint(painter, changed, index);
}
