/*
 * Holds SVG source bytes and renders them on demand. Loading from a file or from bytes validates
 * the data once and yields a null icon on failure. Each toImage call parses the bytes again, so
 * rendering shares no renderer state, and toIcon hands a copy of the icon to an engine for QIcon.
 */
#include "SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>
#include <cmath>

#include "DpiMetrics.h"
#include "FileUtil.h"
#include "SvgIconEngine.h"

SvgIcon SvgIcon::fromFile(const QString &path) {
  QByteArray data;
  if (!FileUtil::readAll(path, &data)) {
    qCritical() << "Cannot read svg file:" << path;
    return SvgIcon();
  }
  return fromData(data);
}

SvgIcon SvgIcon::fromData(const QByteArray &data) {
  if (data.isEmpty() || !QSvgRenderer(data).isValid()) {
    qCritical("Invaid svg data");
    return SvgIcon();
  }
  return SvgIcon(data);
}

bool SvgIcon::load(const QString &path) {
  // Loading into a temporary keeps the current drawing when the file is unreadable or invalid.
  SvgIcon loaded = fromFile(path);
  if (loaded.isNull()) {
    return false;
  }
  *this = loaded;
  return true;
}

QImage SvgIcon::toImage(const QSize &size, Qt::AspectRatioMode mode) const {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels; clearing them also makes the early returns below truly
  // blank.
  image.fill(Qt::transparent);
  // Empty bytes are not parsed at all, which would only add the SVG reader's own complaint.
  if (isNull()) {
    qCritical("Cannot render svg. Blank QImage will be returned.");
    return image;
  }
  QSvgRenderer renderer(m_data);
  if (!renderer.isValid()) {
    qCritical("Cannot render svg. Blank QImage will be returned.");
    return image;
  }
  renderer.setAspectRatioMode(mode);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

QImage SvgIcon::toImage(const QSizeF &logicalSize, const DpiMetrics &metrics,
                        Qt::AspectRatioMode mode) const {
  // Converts to device pixels: a length of 16 at 120 dpi and pixel ratio 2 is 16 * 120 / 96 * 2 =
  // 40.
  const auto pixels = [&](double length, int dpi) {
    return int(std::lround(length * dpi / 96.0 * metrics.devicePixelRatio));
  };
  QImage image = toImage(QSize(pixels(logicalSize.width(), metrics.logicalDpiX),
                               pixels(logicalSize.height(), metrics.logicalDpiY)),
                         mode);
  // Set after rendering, so the painter worked in raw pixels; from here on the image reports its
  // logical size.
  image.setDevicePixelRatio(metrics.devicePixelRatio);
  return image;
}

QIcon SvgIcon::toIcon(MPalette *palette) const {
  if (isNull()) {
    return QIcon();
  }
  // QIcon takes ownership of the engine.
  return QIcon(new SvgIconEngine(*this, palette));
}
