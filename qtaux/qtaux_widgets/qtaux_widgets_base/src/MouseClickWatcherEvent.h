#pragma once

#include <QMetaType>
#include <QPoint>

// What a MouseClickWatcher reports with each signal. A default-constructed event is null.
class MouseClickWatcherEvent {
 public:
  MouseClickWatcherEvent() = default;
  MouseClickWatcherEvent(bool mouseOverTarget, int buttons, const QPoint &position,
                         const QPoint &globalPosition)
      : m_isNull(false), m_mouseOverTarget(mouseOverTarget), m_buttons(buttons),
        m_position(position), m_globalPosition(globalPosition) {}

  bool isNull() const { return m_isNull; }
  bool isMouseOverTarget() const { return m_mouseOverTarget; }
  // Qt::MouseButtons of the left (bit 0) and right (bit 1) buttons.
  int buttons() const { return m_buttons; }
  bool isLeftButtonPressed() const { return (m_buttons & Qt::LeftButton) != 0; }
  // In target coordinates.
  QPoint position() const { return m_position; }
  QPoint globalPosition() const { return m_globalPosition; }

  bool operator==(const MouseClickWatcherEvent &) const = default;

 private:
  bool m_isNull = true;
  bool m_mouseOverTarget = false;
  int m_buttons = 0;
  QPoint m_position{-1, -1};
  QPoint m_globalPosition{-1, -1};
};

Q_DECLARE_METATYPE(MouseClickWatcherEvent)
