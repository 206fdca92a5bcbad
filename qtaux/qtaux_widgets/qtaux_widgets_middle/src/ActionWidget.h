#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

class MouseClickWatcher;

namespace action_widget_impl {
class ActionWidgetIcon;
class ActionWidgetLabel;
}  // namespace action_widget_impl

// A clickable row that shows a QAction: its icon (a radio-button figure when it is checkable),
// its text, and its enabled, visible and separator state. A click triggers the action, unless a
// receiver of MAction::clicked cancels it. The row dies with its action.
class ActionWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ActionWidget(QAction *action, QWidget *parent = nullptr);

  void setAlignment(Qt::Alignment alignment);
  Qt::Alignment alignment() const { return m_alignment; }
  QAction *action() const { return m_action; }
  MouseClickWatcher *clickWatcher() const { return m_watcher; }
  action_widget_impl::ActionWidgetIcon *iconPart() const { return m_icon; }
  action_widget_impl::ActionWidgetLabel *labelPart() const { return m_label; }

 signals:
  void beforeActionTrigger();

 public slots:
  void onClicked();
  void adjust();

 private:
  void rebuildLayout();

  QPointer<QAction> m_action;
  action_widget_impl::ActionWidgetIcon *m_icon;
  action_widget_impl::ActionWidgetLabel *m_label;
  Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
  MouseClickWatcher *m_watcher;
};
