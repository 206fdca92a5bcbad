#pragma once

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <typeinfo>

#include "MouseClickWatcherEvent.h"

class MouseClickWatcherQtEventsInterpreter;

// Gives a widget button-like mouse behaviour: tracks whether the pointer is over the target and
// which of the left and right buttons are held, reports clicks (press and release over the
// target), shows a cursor while over it and can paint a hover and press highlight under the
// target's own painting. A child of the target, it consumes the target's hover, move, press and
// release events; a target that still needs them enables the Qt events interpreter.
class MouseClickWatcher : public QObject {
  Q_OBJECT

 public:
  explicit MouseClickWatcher(QWidget *target);
  ~MouseClickWatcher() override;

  QWidget *target() const { return m_target; }

  void setCursor(const QCursor &cursor);
  void setHoverHighlightEnabled(bool enabled);
  void setPressHighlightEnabled(bool enabled);
  // Replays the watcher's signals to the target as Qt events.
  void setQtEventsInterpreterEnabled(bool enabled);
  bool isLeftButtonPressed() const { return (m_buttons & Qt::LeftButton) != 0; }
  bool isMouseOverTarget() const { return m_mouseOverTarget; }

 signals:
  void mouseOverTargetEnteredOrLeaved(const MouseClickWatcherEvent &event);
  void mousePositionChanged(const MouseClickWatcherEvent &event);
  void mouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event);
  void mouseRightButtonPressedChanged(const MouseClickWatcherEvent &event);
  void mouseLeftButtonClicked(const MouseClickWatcherEvent &event);
  void mouseRightButtonClicked(const MouseClickWatcherEvent &event);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool filterTargetEvent(QEvent *event);
  bool onMove(QEvent *event);
  bool onHoverChange(QEvent *event);
  bool onButton(QEvent *event);
  void setHighlightFlag(bool &flag, bool enabled);
  void refreshHighlight();
  MouseClickWatcherEvent watcherEvent(const QPoint &position, const QPoint &globalPosition) const;

  QPointer<QWidget> m_target;
  // Taken once the target is shown; a different one later means the target is being destroyed.
  const std::type_info *m_targetType = nullptr;
  bool m_mouseOverTarget = false;
  QCursor m_cursor{Qt::ArrowCursor};
  int m_buttons = 0;
  // Buttons whose click fires on press rather than on release; none here.
  int m_clickOnPressButtons = 0;
  QColor m_highlightColor{Qt::transparent};
  bool m_hoverHighlightEnabled = false;
  bool m_pressHighlightEnabled = false;
  QPointer<MouseClickWatcherQtEventsInterpreter> m_interpreter;
};
