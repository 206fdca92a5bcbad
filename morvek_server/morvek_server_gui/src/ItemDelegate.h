#pragma once

#include <QStyledItemDelegate>

// Paints the items of a list on the base colour of the toolkit palette of its parent widget.
class ItemDelegate : public QStyledItemDelegate {
 public:
  explicit ItemDelegate(QObject *parent);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
