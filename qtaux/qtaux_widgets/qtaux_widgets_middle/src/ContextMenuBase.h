#pragma once

#include <QMenu>
#include <QPoint>

// The base of the native context menus. It deletes itself when closed, so every popup takes a new
// menu, and it opens one event-loop turn after it is asked to, at the place it was asked for.
class ContextMenuBase : public QMenu {
  Q_OBJECT

 public:
  explicit ContextMenuBase(QWidget *parent = nullptr);

 public slots:
  // Where the cursor is now, even if it moves before the menu opens.
  void popup();
  void popup(const QPoint &globalPosition);
  void popupByTimer();

 private:
  QPoint m_popupPosition{0, 0};
};
