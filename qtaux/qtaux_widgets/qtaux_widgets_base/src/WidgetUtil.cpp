/*
 * Offers stateless helpers for windows and keyboard focus: frame measurements, a walk along Qt's
 * focus chain within a container, and showing or hiding a window.
 */
#include "WidgetUtil.h"

#include <QDebug>
#include <QWidget>
#include <QWindow>

namespace WidgetUtil {

void setWindowFrameDarkMode(QWindow *window, bool dark) {
  Q_UNUSED(dark);
  if (!window) {
    qCritical() << "window argument in NULL";
    return;
  }
  // Native frame themes exist on Windows only.
}

QMargins frameMargins(const QWidget *widget) {
  if (!widget->isWindow()) {
    return QMargins();
  }
  const QRect inner = widget->geometry();
  const QRect frame = widget->frameGeometry();
  // A geometry of 200 by 100 at (10, 40) in a frame of 204 by 132 at (8, 10) gives left 2, top 30,
  // right 2 and bottom 2.
  return QMargins(inner.x() - frame.x(), inner.y() - frame.y(), frame.right() - inner.right(),
                  frame.bottom() - inner.bottom());
}

namespace {

bool acceptsFocus(const QWidget *widget) {
  return widget->focusPolicy() != Qt::NoFocus && widget->isVisible() && widget->isEnabled();
}

QWidget *step(QWidget *widget, bool next) {
  return next ? widget->nextInFocusChain() : widget->previousInFocusChain();
}

}  // namespace

QWidget *nextFocusWidget(QWidget *container, QWidget *start, bool next, bool wrap) {
  if (!start) {
    start = container->focusWidget() ? container->focusWidget() : container;
  }
  // The walk ends at the first widget outside the container. The chain is circular, so meeting
  // start again ends it too.
  for (QWidget *widget = step(start, next); widget && widget != start && container->isAncestorOf(widget);
       widget = step(widget, next)) {
    if (acceptsFocus(widget)) {
      return widget;
    }
  }
  if (!wrap) {
    return nullptr;
  }
  // Going round: the acceptable widget farthest back along the other direction.
  QWidget *found = nullptr;
  // With A, B, C in the container and C as start, forward finds nothing; stepping back passes B
  // and ends on A.
  for (QWidget *widget = step(start, !next); widget && widget != start && container->isAncestorOf(widget);
       widget = step(widget, !next)) {
    if (acceptsFocus(widget)) {
      found = widget;
    }
  }
  return found;
}

}  // namespace WidgetUtil

void showAndActivateWindow(QWidget *window) {
  window->show();
  window->raise();
  window->activateWindow();
  // Clears the minimized flag but keeps others, such as maximized.
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
}

void toggleWindowVisibility(QWidget *window) {
  // isVisible() stays true for a minimized window, hence the second test.
  if (window->isVisible() && !window->isMinimized()) {
    window->hide();
  } else {
    showAndActivateWindow(window);
  }
}
