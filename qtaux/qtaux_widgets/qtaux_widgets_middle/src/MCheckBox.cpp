/*
 * Combines a figure, which holds and draws the checked state, with an optional label in one
 * clickable row. Clicks, keys and setChecked lead to applyChecked, which updates the figure and
 * then emits toggled. A box in a group hands the decision to the group instead; ungrouped radio
 * buttons under one parent switch each other off.
 */
#include "MCheckBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "DpiMetrics.h"
#include "MCheckBoxesGroup.h"
#include "MLabel.h"
#include "MouseClickWatcher.h"
#include "impl/SwitchFigures.h"

using namespace mcheck_box_impl;

MCheckBox::MCheckBox(Mode mode, const QString &text, QWidget *parent) : QWidget(parent), m_mode(mode) {
  qRegisterMetaType<MCheckBox::Mode>("MCheckBox::Mode");
  auto *watcher = new MouseClickWatcher(this);
  watcher->setHoverHighlightEnabled(true);
  watcher->setPressHighlightEnabled(true);
  watcher->setCursor(Qt::PointingHandCursor);
  connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { onClicked(); });
  setFocusPolicy(Qt::TabFocus);
  createFigure(false);
  // A null text means no label at all, while an empty but non-null one still creates it.
  if (!text.isNull()) {
    createLabel(text);
  }
  m_focusFrameMargins = DpiMetrics(this).margins(2);
  // Comes last, as it uses the figure, the label and the margins.
  rebuildLayout();
}

MCheckBox::MCheckBox(const QString &text, QWidget *parent) : MCheckBox(CheckBox, text, parent) {}

MCheckBox::MCheckBox(QWidget *parent) : MCheckBox(CheckBox, QString(), parent) {}

bool MCheckBox::isChecked() const { return m_figure->isChecked(); }

void MCheckBox::createFigure(bool checked) {
  switch (m_mode) {
    case RadioButton:
      m_figure = new RadioButtonFigure(this);
      break;
    case ToggleSwitch:
      m_figure = new ToggleSwitchFigure(this);
      break;
    case RotarySwitch:
      m_figure = new RotarySwitchFigure(this);
      break;
    case UpDownSwitch:
      m_figure = new UpDownSwitchFigure(this);
      break;
    case CheckBox:
    default:
      m_figure = new CheckBoxFigure(this);
      break;
  }
  m_figure->setChecked(checked, false);
}

void MCheckBox::createLabel(const QString &text) {
  m_label = new MLabel(text, this);
  m_label->setWordWrap(true);
}

void MCheckBox::rebuildLayout() {
  // A widget accepts no second layout while it has one; deleting the old one leaves the figure and
  // the label alive.
  delete layout();
  auto *box = new QHBoxLayout(this);
  // One pixel more than the focus frame's margins: if those are 2, the frame is drawn at 2 and the
  // contents start at 3.
  box->setContentsMargins(m_focusFrameMargins + QMargins(1, 1, 1, 1));
  box->setSpacing(int(fontMetrics().averageCharWidth() * 1.2));
  if (m_mode == ToggleSwitch || m_mode == UpDownSwitch) {
    if (m_label) {
      box->addWidget(m_label, 1, m_labelAlignment);
    }
    box->addWidget(m_figure, 0, m_figureAlignment | Qt::AlignRight);
  } else {
    box->addWidget(m_figure, 0, m_figureAlignment | Qt::AlignLeft);
    if (m_label) {
      box->addWidget(m_label, 1, m_labelAlignment);
    }
  }
}

void MCheckBox::setMode(MCheckBox::Mode mode) {
  if (mode == m_mode) {
    return;
  }
  m_mode = mode;
  // Read before the old figure is deleted, since the state lives there. createFigure passes it on
  // without emitting toggled.
  const bool checked = isChecked();
  delete m_figure;
  createFigure(checked);
  rebuildLayout();
  // A child created after its parent was shown starts hidden.
  m_figure->show();
}

void MCheckBox::setText(const QString &text) {
  if (!m_label) {
    createLabel(text);
    rebuildLayout();
    return;
  }
  // setProperty returns false when the label's class declares no such property; the text then goes
  // to a setText slot called by name.
  if (!m_label->setProperty("text", text)) {
    QMetaObject::invokeMethod(m_label, "setText", Q_ARG(QString, text));
  }
}

void MCheckBox::applyChecked(bool checked, bool animate) {
  // Set before the signal, so receivers that call isChecked see the new state.
  m_figure->setChecked(checked, animate);
  emit toggled(checked);
}

void MCheckBox::uncheckRadioSiblings(bool animate) {
  if (!parentWidget()) {
    return;
  }
  const QList<MCheckBox *> siblings = parentWidget()->findChildren<MCheckBox *>(Qt::FindDirectChildrenOnly);
  for (MCheckBox *sibling : siblings) {
    // Boxes that belong to a group are left to that group.
    if (sibling != this && sibling->m_mode == RadioButton && !sibling->m_group && sibling->isChecked()) {
      sibling->applyChecked(false, animate);
    }
  }
}

void MCheckBox::onClicked() {
  if (m_group) {
    m_group->onCheckBoxClicked(this);
    return;
  }
  if (m_mode == RadioButton) {
    if (!isChecked()) {
      // The new button is checked first, so its toggled(true) comes before the old one's
      // toggled(false), and for a moment both are checked.
      applyChecked(true, true);
      uncheckRadioSiblings(true);
    }
    return;
  }
  applyChecked(!isChecked(), true);
}

void MCheckBox::setChecked(bool checked) {
  if (m_group) {
    m_group->setChecked(this, checked, false);
    return;
  }
  if (checked == isChecked()) {
    return;
  }
  if (m_mode == RadioButton) {
    if (checked) {
      applyChecked(true, false);
      uncheckRadioSiblings(false);
    }
    // Unchecking an ungrouped radio button from outside has no effect; it is unchecked by checking
    // a sibling.
    return;
  }
  applyChecked(checked, false);
}

// Passes through setChecked, so it is not animated, and a checked, ungrouped radio button stays
// checked.
void MCheckBox::toggle() { setChecked(!isChecked()); }

void MCheckBox::keyPressEvent(QKeyEvent *event) {
  if (event->key() != Qt::Key_Space) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // Holding the key down toggles once; the repeats are accepted and dropped.
  if (!event->isAutoRepeat()) {
    toggle();
  }
}

void MCheckBox::paintEvent(QPaintEvent *) {
  if (QApplication::focusWidget() != this) {
    return;
  }
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rect().marginsRemoved(m_focusFrameMargins);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
