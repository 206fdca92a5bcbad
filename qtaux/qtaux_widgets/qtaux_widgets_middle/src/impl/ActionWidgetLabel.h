#pragma once

#include <QAction>
#include <QPointer>

#include "MLabel.h"

namespace action_widget_impl {

// The text of an action row, in red for a destructive action.
class ActionWidgetLabel : public MLabel {
  Q_OBJECT

 public:
  ActionWidgetLabel(QAction *action, QWidget *parent);

 public slots:
  void refresh();

 private:
  QPointer<QAction> m_action;
};

}  // namespace action_widget_impl
