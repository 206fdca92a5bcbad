/*
 * Both constructors end in start(), which filters the widget's events, connects the palette's
 * changed signal to refresh() and runs refresh() once, so the initial state and later changes take
 * the same path.
 */
#include "MPaletteWatcher.h"

#include <QEvent>
#include <QWidget>

#include "MPalette.h"
#include "MPalettePointer.h"
#include "WidgetUtil.h"

MPaletteWatcher::MPaletteWatcher(MPalette *palette, QWidget *widget) : QObject(widget), m_widget(widget) {
  MPalettePointer::attach(palette, widget);
  start();
}

MPaletteWatcher::MPaletteWatcher(QWidget *widget) : QObject(widget), m_widget(widget) { start(); }

void MPaletteWatcher::start() {
  m_widget->installEventFilter(this);
  connect(MPalette::forObject(m_widget), &MPalette::changed, this, &MPaletteWatcher::refresh);
  refresh();
}

void MPaletteWatcher::refresh() {
  m_widget->setPalette(MPalette::forObject(m_widget)->palette());
  refreshWindowFrame();
  const QList<QWidget *> descendants = m_widget->findChildren<QWidget *>();
  for (QWidget *descendant : descendants) {
    descendant->update();
  }
}

void MPaletteWatcher::refreshWindowFrame() {
  // The handle is null until the widget has a native window, so an early refresh skips the frame
  // and the Show event in eventFilter() makes up for it.
  if (QWindow *window = m_widget->windowHandle()) {
    WidgetUtil::setWindowFrameDarkMode(window, MPalette::forObject(m_widget)->isDark());
  }
}

bool MPaletteWatcher::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_widget && event->type() == QEvent::Show) {
    refreshWindowFrame();
  }
  return false;
}
