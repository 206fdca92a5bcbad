#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QSize>
#include <QSizeF>

class QPaintDevice;

// The resolution of the device a widget paints on. Every length of the toolkit is designed for
// 96 dpi and goes through here; integer results are rounded half away from zero.
struct DpiMetrics {
  int logicalDpiX = 96;
  int logicalDpiY = 96;
  double devicePixelRatio = 1.0;

  DpiMetrics() = default;
  DpiMetrics(int dpiX, int dpiY, double ratio)
      : logicalDpiX(dpiX), logicalDpiY(dpiY), devicePixelRatio(ratio) {}
  // The device's logical DPI and pixel ratio; a null device gives the 96-dpi default.
  explicit DpiMetrics(const QPaintDevice *device);

  bool operator==(const DpiMetrics &) const = default;

  int scaled(int value) const;
  QSize scaled(const QSize &size) const;
  QMargins scaled(const QMargins &margins) const;
  QMargins margins(int all) const;
  QMargins margins(int horizontal, int vertical) const;
  QSize square(int side) const;
  QSize size(int width, int height) const;

  double scaledF(double value) const;
  QSizeF scaledF(const QSizeF &size) const;
  QMarginsF scaledF(const QMarginsF &margins) const;

  int unscaled(int value) const;

  // Dots per inch in device pixels: the device's logical DPI times its pixel ratio. Without a
  // device, the primary screen's; 96 without a GUI application or a screen.
  static int physicalDpi(const QPaintDevice *device);
};
