/*
 * Turns the raw events of one target widget into hover, position, press and click signals. An
 * event filter feeds filterTargetEvent, which sends moves, hover changes and buttons to their
 * handlers; these update m_mouseOverTarget and m_buttons before emitting, so a signal carries the
 * new state. The same two fields drive the highlight, which is computed on state changes and
 * painted when the target's paint event passes through. A handler that returns true keeps the
 * event from the target.
 */
#include "MouseClickWatcher.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "ColorUtil.h"
#include "MPalette.h"
#include "MouseClickWatcherQtEventsInterpreter.h"

namespace {
constexpr int kWatchedButtons = Qt::LeftButton | Qt::RightButton;
}

MouseClickWatcher::MouseClickWatcher(QWidget *target) : QObject(target), m_target(target) {
  qRegisterMetaType<MouseClickWatcherEvent>("MouseClickWatcherEvent");
  target->setAttribute(Qt::WA_Hover);
  target->installEventFilter(this);
}

MouseClickWatcher::~MouseClickWatcher() {
  if (m_target) {
    m_target->setAttribute(Qt::WA_Hover, false);
    m_target->setCursor(Qt::ArrowCursor);
    m_target->removeEventFilter(this);
  }
}

void MouseClickWatcher::setCursor(const QCursor &cursor) {
  if (cursor == m_cursor) {
    return;
  }
  m_cursor = cursor;
  // Outside the target the cursor is just stored; onHoverChange applies it at the next enter.
  if (m_mouseOverTarget) {
    m_target->setCursor(m_cursor);
  }
}

void MouseClickWatcher::setHoverHighlightEnabled(bool enabled) {
  setHighlightFlag(m_hoverHighlightEnabled, enabled);
}

void MouseClickWatcher::setPressHighlightEnabled(bool enabled) {
  setHighlightFlag(m_pressHighlightEnabled, enabled);
}

void MouseClickWatcher::setHighlightFlag(bool &flag, bool enabled) {
  if (enabled == flag) {
    return;
  }
  flag = enabled;
  refreshHighlight();
  m_target->update();
}

void MouseClickWatcher::setQtEventsInterpreterEnabled(bool enabled) {
  // A second interpreter would replay the signals twice. Deleting the first clears the QPointer,
  // so a later enable can create a new one.
  if (enabled && !m_interpreter) {
    m_interpreter = new MouseClickWatcherQtEventsInterpreter(this);
  } else if (!enabled && m_interpreter) {
    delete m_interpreter;
  }
}

bool MouseClickWatcher::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_target || !m_target) {
    return false;
  }
  return filterTargetEvent(event);
}

MouseClickWatcherEvent MouseClickWatcher::watcherEvent(const QPoint &position,
                                                       const QPoint &globalPosition) const {
  return MouseClickWatcherEvent(m_mouseOverTarget, m_buttons, position, globalPosition);
}

bool MouseClickWatcher::filterTargetEvent(QEvent *event) {
  if (m_targetType == nullptr) {
    if (!m_target->isVisible()) {
      return false;
    }
    // typeid of the dereferenced widget is its dynamic type, which becomes the base class once a
    // derived destructor has finished. It is taken at the first event seen while the target is
    // visible; events before that pass through untouched.
    m_targetType = &typeid(*m_target);
  } else if (typeid(*m_target) != *m_targetType) {
    return true;  // the target's destructor is running
  }
  // Moves and hover changes come before the enabled check, so the pointer stays tracked over a
  // disabled target, while its presses pass through.
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
      return onMove(event);
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
      return onHoverChange(event);
    case QEvent::EnabledChange:
      refreshHighlight();
      break;
    default:
      break;
  }
  if (!m_target->isEnabled()) {
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      return onButton(event);
    case QEvent::Paint:
      if (m_hoverHighlightEnabled || m_pressHighlightEnabled) {
        // A filter runs before the widget's own handler, so this fill lies beneath what the target
        // paints.
        QPainter(m_target).fillRect(m_target->rect(), m_highlightColor);
      }
      return false;
    default:
      return false;
  }
}

bool MouseClickWatcher::onMove(QEvent *event) {
  const auto *pointer = static_cast<const QSinglePointEvent *>(event);
  const QPoint position = pointer->position().toPoint();
  const QPoint global = pointer->globalPosition().toPoint();
  // visibleRegion(), unlike rect(), leaves out parts clipped by a parent, so a point there counts
  // as outside.
  const bool inside = m_target->visibleRegion().contains(position);
  if (m_mouseOverTarget && !inside) {
    // Crossing the edge is turned into a hover event, so mouse moves and real hover events share
    // onHoverChange.
    QHoverEvent leave(QEvent::HoverLeave, position, global, position);
    return filterTargetEvent(&leave);
  }
  if (!m_mouseOverTarget && inside) {
    QHoverEvent enter(QEvent::HoverEnter, position, global, position);
    return filterTargetEvent(&enter);
  }
  // Qt follows a mouse move with a hover move on a hover-enabled widget, so over the target just
  // the hover move is reported, or a position could come twice. Outside it, mouse moves are the
  // source, as in a drag.
  const bool hoverOver = event->type() == QEvent::HoverMove && m_mouseOverTarget;
  const bool dragOutside = event->type() == QEvent::MouseMove && !m_mouseOverTarget;
  if (hoverOver || dragOutside) {
    emit mousePositionChanged(watcherEvent(position, global));
  }
  return true;
}

bool MouseClickWatcher::onHoverChange(QEvent *event) {
  const bool entered = event->type() == QEvent::HoverEnter;
  if (entered == m_mouseOverTarget) {
    return true;
  }
  m_mouseOverTarget = entered;
  // Leaving with the left button held keeps the set cursor, so it does not change in mid-drag.
  m_target->setCursor(entered || isLeftButtonPressed() ? m_cursor : QCursor(Qt::ArrowCursor));
  refreshHighlight();
  const auto *hover = static_cast<const QHoverEvent *>(event);
  const MouseClickWatcherEvent reported =
      watcherEvent(hover->position().toPoint(), hover->globalPosition().toPoint());
  emit mousePositionChanged(reported);
  emit mouseOverTargetEnteredOrLeaved(reported);
  return true;
}

bool MouseClickWatcher::onButton(QEvent *event) {
  const auto *mouse = static_cast<const QMouseEvent *>(event);
  if (mouse->source() == Qt::MouseEventSynthesizedByQt) {
    return true;  // a touch Qt turned into a mouse event: no press, no click
  }
  if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) {
    return false;
  }
  const int before = m_buttons;
  m_buttons = int(mouse->buttons()) & kWatchedButtons;
  const MouseClickWatcherEvent reported =
      watcherEvent(mouse->position().toPoint(), mouse->globalPosition().toPoint());
  // XOR leaves the bits that changed: with left held (1), pressing right gives 3, and 1 ^ 3 = 2
  // reports the right button alone.
  const int changed = before ^ m_buttons;
  if (changed & Qt::LeftButton) {
    emit mouseLeftButtonPressedChanged(reported);
  }
  if (changed & Qt::RightButton) {
    emit mouseRightButtonPressedChanged(reported);
  }
  refreshHighlight();
  if (m_mouseOverTarget) {
    // A click is the button going up, or down for a click-on-press button.
    const auto clicked = [&](int button) {
      if (!(changed & button)) {
        return false;
      }
      const bool pressed = (m_buttons & button) != 0;
      return (m_clickOnPressButtons & button) ? pressed : !pressed;
    };
    if (mouse->button() == Qt::LeftButton && clicked(Qt::LeftButton)) {
      emit mouseLeftButtonClicked(reported);
    }
    if (mouse->button() == Qt::RightButton && clicked(Qt::RightButton)) {
      emit mouseRightButtonClicked(reported);
    }
  }
  return true;
}

void MouseClickWatcher::refreshHighlight() {
  QColor color(Qt::transparent);
  if (m_target->isEnabled()) {
    const bool dark = MPalette::forObject(m_target)->isDark();
    const QColor overlay = dark ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
    // Hover and press each lay one overlay, so a target pressed under the pointer gets two when
    // both highlights are enabled.
    if (m_mouseOverTarget && m_hoverHighlightEnabled) {
      color = ColorUtil::compose({color, overlay});
    }
    if (isLeftButtonPressed() && m_pressHighlightEnabled) {
      color = ColorUtil::compose({color, overlay});
    }
  }
  if (color != m_highlightColor) {
    m_highlightColor = color;
    m_target->update();
  }
}
