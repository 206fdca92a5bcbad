/*
 * Clicks and programmatic changes both end in MCheckBox::applyChecked, and in an exclusive group
 * the other checked boxes are then cleared. The `toggled` of each member comes back here and goes
 * out again with the box as an argument.
 */
#include "MCheckBoxesGroup.h"

#include "MCheckBox.h"

MCheckBoxesGroup::MCheckBoxesGroup(QObject *parent) : QObject(parent) {}

void MCheckBoxesGroup::addCheckBox(MCheckBox *checkBox) {
  if (m_checkBoxes.contains(checkBox)) {
    return;
  }
  checkBox->m_group = this;
  m_checkBoxes.append(checkBox);
  connect(checkBox, &MCheckBox::toggled, this,
          [this, checkBox](bool isChecked) { emit checkBoxToggled(checkBox, isChecked); });
  connect(checkBox, &QObject::destroyed, this, [this, checkBox] { m_checkBoxes.removeAll(checkBox); });
}

void MCheckBoxesGroup::onCheckBoxClicked(MCheckBox *checkBox) {
  const bool before = checkBox->isChecked();
  emit checkBoxClicked(checkBox);
  // A slot on checkBoxClicked may already have changed the state, and the click then does nothing
  // more. In an exclusive group a click on the checked box is ignored, so clicking can't empty the
  // selection.
  if (checkBox->isChecked() != before || (m_isExclusive && before)) {
    return;
  }
  checkBox->applyChecked(!before, true);
  if (m_isExclusive) {
    uncheckOthers(checkBox, true);
  }
}

void MCheckBoxesGroup::setChecked(MCheckBox *checkBox, bool checked, bool animate) {
  if (checked == checkBox->isChecked() || (m_isExclusive && !checked)) {
    return;
  }
  checkBox->applyChecked(checked, animate);
  if (m_isExclusive) {
    uncheckOthers(checkBox, animate);
  }
}

void MCheckBoxesGroup::uncheckOthers(MCheckBox *checkBox, bool animate) {
  // Iterates over a copy, because slots reached through `toggled` may add boxes to m_checkBoxes
  // meanwhile.
  for (MCheckBox *other : QList<MCheckBox *>(m_checkBoxes)) {
    if (other != checkBox && other->isChecked()) {
      other->applyChecked(false, animate);
    }
  }
}
