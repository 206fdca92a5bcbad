/*
 * Keeps an action's QIcon in step with its SvgIcon and the palette: both setSvgIcon and a palette
 * change end in refreshIcon. The static helpers take any QAction, also a null one, and find out by
 * qobject_cast whether the extra data exists.
 */
#include "MAction.h"

#include <QPixmap>
#include <cmath>

#include "MPalette.h"

MAction::MAction(const SvgIcon &icon, const QString &text, QObject *parent)
    : QAction(text, parent), m_svgIcon(icon) {
  if (!m_svgIcon.isNull()) {
    refreshIcon();
  }
  connect(MPalette::forObject(this), &MPalette::changed, this, &MAction::refreshIcon);
}

MAction::MAction(QObject *parent) : MAction(SvgIcon(), QString(), parent) {}

void MAction::setSvgIcon(const SvgIcon &icon) {
  if (icon == m_svgIcon) {
    return;
  }
  m_svgIcon = icon;
  refreshIcon();
}

void MAction::refreshIcon() { setIcon(m_svgIcon.toIcon(MPalette::forObject(this))); }

const SvgIcon &MAction::svgIconOf(const QAction *action) {
  // Static because a reference to it is returned and must outlive the call.
  static const SvgIcon null;
  const auto *own = qobject_cast<const MAction *>(action);
  return own ? own->m_svgIcon : null;
}

// Works in device pixels and tags the result at the end: 16 by 16 at ratio 1.5 is made as 24 by 24
// pixels carrying ratio 1.5.
QImage MAction::iconImage(const QAction *action, const QSize &size, double devicePixelRatio) {
  const QSize pixels(int(std::lround(size.width() * devicePixelRatio)),
                     int(std::lround(size.height() * devicePixelRatio)));
  const SvgIcon &svg = svgIconOf(action);
  QImage image;
  if (svg.isNull()) {
    // An action without an icon gives a null picture, which is not scaled.
    if (action) {
      image = action->icon().pixmap(pixels, QIcon::Normal, QIcon::Off).toImage();
      if (!image.isNull()) {
        // QIcon may deliver a smaller pixmap than requested, so it is stretched to the exact size.
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      }
    }
  } else {
    image = svg.toImage(pixels);
  }
  if (!image.isNull()) {
    image.setDevicePixelRatio(devicePixelRatio);
  }
  return image;
}

bool MAction::isDestructive(const QAction *action) {
  const auto *own = qobject_cast<const MAction *>(action);
  return own && own->m_isDestructive;
}
