/*
 * Watches a window's events to restore its geometry and state on the first Show and to save them
 * afterwards. Moves and resizes are saved through a delay timer, while hiding, closing and state
 * changes save at once. Each load or save works on a temporary UiPrefs, which is also handed out
 * in uiPrefsEvent and is gone after the emit. The keeper is a child of the window and dies with
 * it.
 */
#include "WidgetUiPrefsKeeper.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "DpiMetrics.h"

namespace {

const QString kWindowStateKey = QStringLiteral("windowState");

// The lower bound is applied last and wins. At a scale of 1, loadStateAndGeometry turns a width of
// 100 into 160 and one of 5000 into 3200.
QSize clampedSize(const QSize &size, const QSize &lower, const QSize &upper) {
  return QSize(qMax(qMin(size.width(), upper.width()), lower.width()),
               qMax(qMin(size.height(), upper.height()), lower.height()));
}

bool isUnset(const QSize &size) { return size.width() < 0 || size.height() < 0; }

}  // namespace

WidgetUiPrefsKeeper::WidgetUiPrefsKeeper(const QString &profileName, const QString &windowKey,
                                         const QSize &defaultSize, const QSize &minimumSize, QWidget *window)
    : QObject(window),
      m_profileName(profileName),
      m_windowKey(windowKey),
      m_defaultSize(defaultSize),
      m_minimumSize(minimumSize),
      m_window(window),
      m_saveTimer(new QTimer(this)) {
  m_saveTimer->setSingleShot(true);
  m_saveTimer->setInterval(500);
  connect(m_saveTimer, &QTimer::timeout, this, &WidgetUiPrefsKeeper::saveStateAndGeometry);
  window->installEventFilter(this);
}

WidgetUiPrefsKeeper::WidgetUiPrefsKeeper(const QString &profileName, const QString &windowKey, QWidget *window)
    : WidgetUiPrefsKeeper(profileName, windowKey, QSize(-1, -1), QSize(-1, -1), window) {}

void WidgetUiPrefsKeeper::setSaveDelay(int milliseconds) { m_saveTimer->setInterval(milliseconds); }

int WidgetUiPrefsKeeper::saveDelay() const { return m_saveTimer->interval(); }

bool WidgetUiPrefsKeeper::isSavePending() const { return m_saveTimer->isActive(); }

bool WidgetUiPrefsKeeper::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_window) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        // Starting a running timer restarts it, so a drag is written once, 500 ms after its last
        // event by default.
        m_saveTimer->start();
        break;
      case QEvent::Show:
        // Later shows keep the geometry the window has, so hiding and showing it does not reload.
        if (!m_shownOnce) {
          m_shownOnce = true;
          loadStateAndGeometry();
        }
        break;
      case QEvent::Hide:
      case QEvent::Close:
      case QEvent::WindowStateChange:
        // Not left to the timer, since the window may be deleted before the delay runs out.
        saveStateAndGeometry();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WidgetUiPrefsKeeper::loadStateAndGeometry() {
  const DpiMetrics metrics(m_window);
  // Size hints are used as they are, but sizes given by the caller are scaled for DPI. A single
  // negative dimension selects the hint.
  const QSize defaultSize = isUnset(m_defaultSize) ? m_window->sizeHint() : metrics.scaled(m_defaultSize);
  const QSize minimumSize = isUnset(m_minimumSize) ? m_window->minimumSizeHint() : metrics.scaled(m_minimumSize);
  const QSize lower = metrics.size(160, 160);
  const QSize upper = metrics.size(3200, 2000);
  UiPrefs prefs(m_profileName, m_windowKey);
  prefs.loadWindowGeometry(clampedSize(defaultSize, lower, upper), clampedSize(minimumSize, lower, upper), m_window);
  // Applied after the normal geometry is set, so that a window restored as maximized has a normal
  // size to return to.
  m_window->setWindowState(Qt::WindowStates(prefs.value(kWindowStateKey, Qt::WindowNoState)));
  emit uiPrefsEvent(UiPrefsEvent{UiPrefsEvent::Loaded, &prefs});
  // Set last: restoring the state can itself send WindowStateChange, and saving in the middle of a
  // load would overwrite the stored values.
  m_loaded = true;
}

void WidgetUiPrefsKeeper::saveStateAndGeometry() {
  // Before the first load the window has only its initial geometry, which must not replace the
  // stored one.
  if (!m_loaded) {
    return;
  }
  UiPrefs prefs(m_profileName, m_windowKey);
  const Qt::WindowStates state = m_window->windowState();
  prefs.setValue(kWindowStateKey, int(state));
  // A minimized, maximized or full-screen window stores just its state, and the last normal
  // rectangle stays in the settings.
  if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
    prefs.saveWindowGeometry(m_window);
  }
  emit uiPrefsEvent(UiPrefsEvent{UiPrefsEvent::Saved, &prefs});
}
