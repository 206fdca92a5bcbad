/*
 * Turns a watcher's signals back into Qt events for the same target. Each slot builds a mouse or
 * hover event from the reported state, and deliver() hands it over. m_lastReplayed links the hover
 * events: it supplies the old position of the next one and is reset on leave.
 */
#include "MouseClickWatcherQtEventsInterpreter.h"

#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include "MouseClickWatcher.h"

MouseClickWatcherQtEventsInterpreter::MouseClickWatcherQtEventsInterpreter(MouseClickWatcher *watcher)
    : QObject(watcher), m_watcher(watcher) {
  connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this,
          &MouseClickWatcherQtEventsInterpreter::onLeftButtonPressedChanged);
  connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this,
          &MouseClickWatcherQtEventsInterpreter::onMouseOverTargetEnteredOrLeaved);
  connect(watcher, &MouseClickWatcher::mousePositionChanged, this,
          &MouseClickWatcherQtEventsInterpreter::onMousePositionChanged);
}

void MouseClickWatcherQtEventsInterpreter::deliver(QEvent *event) {
  // Straight to event(): the watcher's own filter must not see its replays.
  if (QObject *target = m_watcher->target()) {
    target->event(event);
  }
}

// Right button changes are not connected, so a right press gives the target no press event, though
// buttons() can still include its bit here.
void MouseClickWatcherQtEventsInterpreter::onLeftButtonPressedChanged(const MouseClickWatcherEvent &e) {
  QMouseEvent event(e.isLeftButtonPressed() ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                    e.position(), e.globalPosition(), Qt::LeftButton, Qt::MouseButtons(e.buttons()),
                    QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
  deliver(&event);
}

void MouseClickWatcherQtEventsInterpreter::onMouseOverTargetEnteredOrLeaved(
    const MouseClickWatcherEvent &e) {
  // The watcher reports the position before the enter, so with no left button held the target gets
  // a HoverMove first, and this HoverEnter's old position equals its new one.
  QHoverEvent event(e.isMouseOverTarget() ? QEvent::HoverEnter : QEvent::HoverLeave, e.position(),
                    e.globalPosition(), m_lastReplayed.position(),
                    QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
  m_lastReplayed = e.isMouseOverTarget() ? e : MouseClickWatcherEvent();
  deliver(&event);
}

void MouseClickWatcherQtEventsInterpreter::onMousePositionChanged(const MouseClickWatcherEvent &e) {
  // A held left button makes it a mouse move, over the target or not, which is what a drag needs.
  // Neither held nor over, as on a plain leave, nothing is replayed here.
  if (e.isLeftButtonPressed()) {
    QMouseEvent event(QEvent::MouseMove, e.position(), e.globalPosition(), Qt::LeftButton,
                      Qt::MouseButtons(e.buttons()), QGuiApplication::keyboardModifiers(),
                      QPointingDevice::primaryPointingDevice());
    deliver(&event);
  } else if (e.isMouseOverTarget()) {
    QHoverEvent event(QEvent::HoverMove, e.position(), e.globalPosition(), m_lastReplayed.position(),
                      QGuiApplication::keyboardModifiers(), QPointingDevice::primaryPointingDevice());
    m_lastReplayed = e;
    deliver(&event);
  }
}
