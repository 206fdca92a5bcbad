#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QSizeF>

struct DpiMetrics;
class MPalette;

// One SVG document, rendered on demand into images of any size. Null when it holds no bytes;
// only valid SVG gets in.
class SvgIcon {
 public:
  SvgIcon() = default;

  // Logs and gives a null icon when the file cannot be read or is not SVG.
  static SvgIcon fromFile(const QString &path);
  static SvgIcon fromData(const QByteArray &data);
  // Replaces this icon by the file's when that loads; otherwise keeps it and answers false.
  bool load(const QString &path);

  bool isNull() const { return m_data.isEmpty(); }
  const QByteArray &data() const { return m_data; }
  bool operator==(const SvgIcon &) const = default;

  // An image of exactly this pixel size; transparent, with a log line, when there is nothing
  // to render.
  QImage toImage(const QSize &size, Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
  // The logical size at the metrics' DPI and pixel ratio; the image carries that ratio.
  QImage toImage(const QSizeF &logicalSize, const DpiMetrics &metrics,
                 Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
  // Rendered at the painter's pixel ratio and, when grey only, tinted from the palette (the
  // default palette when none is given or it has gone). Null for a null icon.
  QIcon toIcon(MPalette *palette = nullptr) const;

 private:
  explicit SvgIcon(const QByteArray &data) : m_data(data) {}

  QByteArray m_data;
};
