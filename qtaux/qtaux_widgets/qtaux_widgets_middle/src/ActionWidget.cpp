/*
 * Mirrors a QAction in a row of icon and label, and turns a left click into a trigger. The
 * action's changed signal leads to adjust(), which refreshes flags and visibility, while the
 * layout is rebuilt only at construction and on a new alignment.
 */
#include "ActionWidget.h"

#include <QHBoxLayout>

#include "DpiMetrics.h"
#include "MAction.h"
#include "MouseClickWatcher.h"
#include "impl/ActionWidgetIcon.h"
#include "impl/ActionWidgetLabel.h"

using action_widget_impl::ActionWidgetIcon;
using action_widget_impl::ActionWidgetLabel;

ActionWidget::ActionWidget(QAction *action, QWidget *parent)
    : QWidget(parent),
      m_action(action),
      m_icon(new ActionWidgetIcon(action, this)),
      m_label(new ActionWidgetLabel(action, this)),
      m_watcher(new MouseClickWatcher(this)) {
  m_watcher->setHoverHighlightEnabled(true);
  m_watcher->setPressHighlightEnabled(true);
  connect(m_watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &ActionWidget::onClicked);
  m_watcher->setCursor(Qt::PointingHandCursor);
  // Deletion is deferred, so the row can outlive its action for a moment; the QPointer is null by
  // then, hence the null checks in the methods.
  connect(action, &QObject::destroyed, this, &QObject::deleteLater);
  connect(action, &QAction::changed, this, &ActionWidget::adjust);
  rebuildLayout();
  adjust();
}

void ActionWidget::setAlignment(Qt::Alignment alignment) {
  if (alignment == m_alignment) {
    return;
  }
  m_alignment = alignment;
  rebuildLayout();
  adjust();
}

void ActionWidget::rebuildLayout() {
  if (!m_action) {
    return;
  }
  // A widget takes no second layout, so the old one must go first. Icon and label survive this,
  // being children of the row and not of the layout.
  delete layout();
  const DpiMetrics metrics(this);
  setMinimumWidth(metrics.scaled(96));
  if (m_action->isSeparator()) {
    setFixedHeight(metrics.scaled(4));
    return;
  }
  auto *layout = new QHBoxLayout(this);
  layout->setAlignment(m_alignment);
  layout->setContentsMargins(metrics.scaled(QMargins(10, 10, 16, 10)));
  layout->setSpacing(metrics.scaled(8));
  layout->addWidget(m_icon);
  layout->addWidget(m_label);
}

void ActionWidget::adjust() {
  if (!m_action) {
    return;
  }
  const bool separator = m_action->isSeparator();
  setEnabled(m_action->isEnabled() && !separator);
  setVisible(m_action->isVisible());
  // A centred row without an image hides its icon, so that no empty icon space pushes the text off
  // centre.
  m_icon->setVisible(!separator && !((m_alignment & Qt::AlignHCenter) && m_icon->image().isNull()));
  m_label->setVisible(!separator);
  if (m_action->toolTip() != m_action->text()) {
    setToolTip(m_action->toolTip());
  }
  update();
}

void ActionWidget::onClicked() {
  if (!m_action || !m_action->isEnabled() || m_action->isSeparator()) {
    return;
  }
  if (auto *action = qobject_cast<MAction *>(m_action)) {
    bool cancelTrigger = false;
    emit action->clicked(&cancelTrigger);
    // A receiver may have deleted the action during the signal, so the pointer is checked again
    // here and after the next signal.
    if (cancelTrigger || !m_action) {
      return;
    }
  }
  emit beforeActionTrigger();
  if (m_action) {
    m_action->activate(QAction::Trigger);
  }
}
