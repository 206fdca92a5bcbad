#pragma once

#include <QObject>

#include "MouseClickWatcherEvent.h"

class MouseClickWatcher;

// Replays a watcher's signals to its target as Qt mouse and hover events, delivered straight to
// the target's event(), for targets (scroll bars) that need those events themselves.
class MouseClickWatcherQtEventsInterpreter : public QObject {
  Q_OBJECT

 public:
  explicit MouseClickWatcherQtEventsInterpreter(MouseClickWatcher *watcher);

 private:
  void onLeftButtonPressedChanged(const MouseClickWatcherEvent &event);
  void onMouseOverTargetEnteredOrLeaved(const MouseClickWatcherEvent &event);
  void onMousePositionChanged(const MouseClickWatcherEvent &event);
  void deliver(QEvent *event);

  MouseClickWatcher *m_watcher;
  MouseClickWatcherEvent m_lastReplayed;
};
