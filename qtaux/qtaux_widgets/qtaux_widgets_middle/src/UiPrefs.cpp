/*
 * Stores integers and a window rectangle in QSettings, each call opening its own settings object
 * and entering the same nested groups. Loading a geometry falls back to default sizes, picks a
 * screen, then shrinks and moves the rectangle until it fits there. Both geometry methods refuse a
 * widget that is not a window.
 */
#include "UiPrefs.h"

#include <QDebug>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include "DpiMetrics.h"
#include "WidgetUtil.h"

namespace {

const QString kGeometryKey = QStringLiteral("geometry");

// Null when the point lies on no connected screen, for example after a monitor was unplugged.
QScreen *screenContaining(const QPoint &point) {
  for (QScreen *screen : QGuiApplication::screens()) {
    if (screen->geometry().contains(point)) {
      return screen;
    }
  }
  return nullptr;
}

bool hasNegative(const QSize &size) { return size.width() < 0 || size.height() < 0; }

}  // namespace

UiPrefs::UiPrefs(const QString &profileName, const QString &windowKey)
    : m_profileName(profileName), m_windowKey(windowKey) {}

// The groups are not closed again, so pass a fresh QSettings or end them yourself. An empty window
// key adds no group, and its values sit directly under UiPrefs.
void UiPrefs::enterGroups(QSettings &settings) const {
  if (m_profileName.isEmpty()) {
    settings.beginGroup(QStringLiteral("common"));
  } else {
    settings.beginGroup(QStringLiteral("profile"));
    settings.beginGroup(m_profileName);
  }
  settings.beginGroup(QStringLiteral("UiPrefs"));
  if (!m_windowKey.isEmpty()) {
    settings.beginGroup(m_windowKey);
  }
}

int UiPrefs::value(const QString &key, int defaultValue) const {
  QSettings settings;
  enterGroups(settings);
  return settings.value(key, defaultValue).toInt();
}

void UiPrefs::setValue(const QString &key, int value) {
  QSettings settings;
  enterGroups(settings);
  settings.setValue(key, value);
}

void UiPrefs::saveWindowGeometry(const QWidget *window) {
  if (!window->isWindow()) {
    qCritical() << "Window expected";
    return;
  }
  QSettings settings;
  enterGroups(settings);
  // Without the window frame, matching the setGeometry call on loading.
  settings.setValue(kGeometryKey, window->geometry());
}

void UiPrefs::loadWindowGeometry(const QSize &defaultSize, const QSize &minimumSize, QWidget *window) const {
  if (!window->isWindow()) {
    qCritical() << "Window expected";
    return;
  }
  // One negative dimension is enough to discard the whole size. An unset minimum becomes 320 by
  // 200, scaled for DPI, and an unset default becomes that minimum.
  const QSize minimum = hasNegative(minimumSize) ? DpiMetrics(window).size(320, 200) : minimumSize;
  const QSize preferred = hasNegative(defaultSize) ? minimum : defaultSize;

  QSettings settings;
  enterGroups(settings);
  // A missing entry converts to a null rectangle, which leads to the default size, centred.
  QRect rect = settings.value(kGeometryKey).toRect();
  bool centre = false;
  if (rect.isNull()) {
    rect = QRect(0, 0, qMax(preferred.width(), minimum.width()), qMax(preferred.height(), minimum.height()));
    centre = true;
  }
  // Taken before the rectangle grows to the minimum size: growing moves the right and bottom
  // edges, and the centre could slip onto the neighbouring screen.
  const QPoint storedCentre = rect.center();
  rect.setWidth(qMax(rect.width(), minimum.width()));
  rect.setHeight(qMax(rect.height(), minimum.height()));

  QScreen *screen = screenContaining(storedCentre);
  if (!screen) {
    screen = QGuiApplication::primaryScreen();
    centre = true;
  }
  if (!screen) {
    window->setGeometry(rect);
    return;
  }
  if (window->windowHandle()) {
    // The native window exists only once it has been created; until then setGeometry alone has to
    // place it.
    window->windowHandle()->setScreen(screen);
  }
  // Shrunk by the frame margins, because the rectangle describes the window without its frame.
  const QRect area = screen->availableGeometry() - WidgetUtil::frameMargins(window);
  // Shrinking comes before moving; once the rectangle is no larger than the area, pulling one edge
  // inside cannot push the opposite one out.
  rect.setWidth(qMin(rect.width(), area.width()));
  rect.setHeight(qMin(rect.height(), area.height()));
  if (centre) {
    // In an area of 1920 by 1040 at the origin, a 400 by 300 window lands at 760, 370.
    rect.moveTo(area.left() + (area.width() - rect.width()) / 2, area.top() + (area.height() - rect.height()) / 2);
  } else {
    if (rect.left() < area.left()) {
      rect.moveLeft(area.left());
    } else if (rect.right() > area.right()) {
      rect.moveRight(area.right());
    }
    if (rect.top() < area.top()) {
      rect.moveTop(area.top());
    } else if (rect.bottom() > area.bottom()) {
      rect.moveBottom(area.bottom());
    }
  }
  window->setGeometry(rect);
}
