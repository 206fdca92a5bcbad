#pragma once

#include <QComboBox>
#include <QItemDelegate>

// The toolkit's combo box: its drop-down list has the thin overlay scroll bars and paints its
// items in the colours of the combo box's MPalette, read at every paint.
class MComboBox : public QComboBox {
 public:
  explicit MComboBox(QWidget *parent = nullptr);
};

// Paints the items of an MComboBox's list with the palette of the combo box's MPalette.
class MComboBoxDelegate : public QItemDelegate {
 public:
  // The combo box must outlive the delegate; it passes itself as both.
  MComboBoxDelegate(MComboBox *comboBox, QObject *parent);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  virtual void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const;

 private:
  MComboBox *m_comboBox;
};
