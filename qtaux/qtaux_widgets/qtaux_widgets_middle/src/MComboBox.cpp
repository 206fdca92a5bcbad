/*
 * The constructor replaces the popup view's scroll bars and installs a delegate that puts the
 * combo box's own palette into the style option before each item is painted.
 */
#include "MComboBox.h"

#include <QAbstractItemView>

#include "MPalette.h"
#include "MScrollBar.h"

MComboBox::MComboBox(QWidget *parent) : QComboBox(parent) {
  QAbstractItemView *popupView = view();
  popupView->setVerticalScrollBar(new MScrollBar(Qt::Vertical, popupView));
  popupView->setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, popupView));
  setItemDelegate(new MComboBoxDelegate(this, this));
}

MComboBoxDelegate::MComboBoxDelegate(MComboBox *comboBox, QObject *parent)
    : QItemDelegate(parent), m_comboBox(comboBox) {}

void MComboBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem copy = option;
  // QItemDelegate has no initStyleOption of its own to call, so paint() must apply it, to a copy
  // because the option is const.
  initStyleOption(&copy, index);
  QItemDelegate::paint(painter, copy, index);
}

void MComboBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
  Q_UNUSED(index);
  option->palette = MPalette::forObject(m_comboBox)->palette();
}
