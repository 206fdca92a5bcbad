#pragma once

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace action_widget_impl {

// The 16 x 16 icon of an action row: the radio-button figure of a checkable action, else the
// action's icon, greyed when the row is disabled and tinted when it is a grayscale picture.
class ActionWidgetIcon : public QWidget {
  Q_OBJECT

 public:
  ActionWidgetIcon(QAction *action, QWidget *parent);

  // Null when the action is gone or has no icon.
  QImage image() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QPointer<QAction> m_action;
};

}  // namespace action_widget_impl
