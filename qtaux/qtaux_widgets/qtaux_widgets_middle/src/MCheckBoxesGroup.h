#pragma once

#include <QList>
#include <QObject>

class MCheckBox;

// Check boxes whose clicks and state changes pass through the group; an exclusive group (the
// default) keeps exactly one box checked once one has been.
class MCheckBoxesGroup : public QObject {
  Q_OBJECT

 public:
  explicit MCheckBoxesGroup(QObject *parent = nullptr);

  // The box routes through this group from now on; it leaves the list when destroyed.
  void addCheckBox(MCheckBox *checkBox);
  const QList<MCheckBox *> &checkBoxes() const { return m_checkBoxes; }
  void setExclusive(bool exclusive) { m_isExclusive = exclusive; }
  bool isExclusive() const { return m_isExclusive; }

  void onCheckBoxClicked(MCheckBox *checkBox);
  void setChecked(MCheckBox *checkBox, bool checked, bool animate);

 signals:
  void checkBoxClicked(MCheckBox *checkBox);
  void checkBoxToggled(MCheckBox *checkBox, bool isChecked);

 private:
  void uncheckOthers(MCheckBox *checkBox, bool animate);

  QList<MCheckBox *> m_checkBoxes;
  bool m_isExclusive = true;
};
