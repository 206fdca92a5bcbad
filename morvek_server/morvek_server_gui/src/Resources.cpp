#include "Resources.h"

#include <QDebug>
#include <QImage>
#include <QPixmap>

// Q_INIT_RESOURCE declares the registration function where it stands: no namespace around it.
// A static library's resource initialiser is dropped by the linker unless it is called.
static void registerControlProgramResources() { Q_INIT_RESOURCE(morvek_server_gui); }

const Resources &Resources::global() {
  static const Resources instance;
  return instance;
}

Resources::Resources() {
  registerControlProgramResources();
  m_svgIcon = SvgIcon::fromFile(QStringLiteral(":/morvek_server_gui/morvek_server_gui_icon.svg"));
  if (m_svgIcon.isNull()) {
    qCritical() << "Application svg icon is NULL";
    return;
  }
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const QImage image = m_svgIcon.toImage(QSize(size, size), Qt::IgnoreAspectRatio);
    if (image.isNull()) {
      qCritical() << "Invalid svgIcon";
      return;
    }
    m_icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
  }
}
