/*
 * Filters the events of a master window and its slaves. Activations reorder one shared list, so
 * its order is the stacking order that showAll replays. A show of the master queues that replay,
 * and a hide of the master hides the slaves at once.
 */
#include "WindowShowHideRepeater.h"

#include <QDebug>
#include <QEvent>
#include <QWidget>

WindowShowHideRepeater::WindowShowHideRepeater(QWidget *master) : QObject(master), m_master(master) {
  master->installEventFilter(this);
  m_windows.append(master);
}

WindowShowHideRepeater *WindowShowHideRepeater::forWindow(QWidget *master) {
  auto *repeater = master->findChild<WindowShowHideRepeater *>(QString(), Qt::FindDirectChildrenOnly);
  return repeater ? repeater : new WindowShowHideRepeater(master);
}

void WindowShowHideRepeater::addSlaveWindow(QWidget *window) {
  if (m_windows.contains(window)) {
    qCritical() << "This slaveWindow already added";
    return;
  }
  m_windows.append(window);
  window->installEventFilter(this);
  // The list holds raw pointers, so a destroyed slave has to leave it before the next walk.
  connect(window, &QObject::destroyed, this, [this, window] { m_windows.removeAll(window); });
}

bool WindowShowHideRepeater::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      // While a replay is pending the order is frozen: showing the master activates it, and moving
      // it to the end then would put it in front of the slave the user had last.
      if (!m_showPending) {
        const qsizetype index = m_windows.indexOf(static_cast<QWidget *>(watched));
        if (index >= 0) {
          m_windows.move(index, m_windows.size() - 1);
        }
      }
      break;
    case QEvent::Show:
      if (watched == m_master) {
        m_showPending = true;
        // Queued, so that the master's own show finishes before other windows are raised over it.
        QMetaObject::invokeMethod(this, &WindowShowHideRepeater::showAll, Qt::QueuedConnection);
      }
      break;
    case QEvent::Hide:
      if (watched == m_master && !m_master->isMinimized()) {
        for (QWidget *window : m_windows) {
          if (window != m_master) {
            window->hide();
          }
        }
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void WindowShowHideRepeater::showAll() {
  // A copy: activation may reorder the list while it is walked.
  const QList<QWidget *> windows = m_windows;
  for (QWidget *window : windows) {
    window->show();
    window->raise();
    window->activateWindow();
  }
  m_showPending = false;
}
