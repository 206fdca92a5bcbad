#pragma once

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

// A left click delivered straight to the widget: the pointer enters, presses and releases at
// `at` (widget coordinates), as a MouseClickWatcher on it needs to see a click.
inline void clickAt(QWidget *widget, const QPoint &at) {
  const QPointF global = widget->mapToGlobal(QPointF(at));
  QHoverEvent enter(QEvent::HoverEnter, QPointF(at), global, QPointF(-1, -1));
  QApplication::sendEvent(widget, &enter);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

inline void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
