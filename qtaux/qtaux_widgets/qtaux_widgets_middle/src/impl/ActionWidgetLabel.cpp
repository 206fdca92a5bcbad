/*
 * Keeps a label in step with its action: the constructor and each change of the action or the
 * palette run the same refresh, which reads text and colour again.
 */
#include "impl/ActionWidgetLabel.h"

#include "MAction.h"
#include "MPalette.h"

namespace action_widget_impl {

ActionWidgetLabel::ActionWidgetLabel(QAction *action, QWidget *parent) : MLabel(parent), m_action(action) {
  connect(action, &QAction::changed, this, &ActionWidgetLabel::refresh);
  connect(MPalette::forObject(this), &MPalette::changed, this, &ActionWidgetLabel::refresh);
  refresh();
}

void ActionWidgetLabel::refresh() {
  // The palette can still change after the action has been destroyed.
  if (!m_action) {
    return;
  }
  setText(m_action->text());
  const MPalette *palette = MPalette::forObject(this);
  if (MAction::isDestructive(m_action)) {
    setTextColor(QColor(palette->isDark() ? 0xFF0000 : 0xD00000));
  } else {
    setTextColor(palette->palette().color(QPalette::Text));
  }
  setElideEnabled(true);
}

}  // namespace action_widget_impl
