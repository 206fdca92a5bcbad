/*
 * Converts lengths designed for 96 dpi to a device's logical pixels by multiplying by its DPI and
 * dividing by 96. The integer overloads funnel into one rounding helper, while the floating-point
 * ones keep fractions. The device pixel ratio is stored but takes no part in scaling; only
 * physicalDpi multiplies by a ratio, which it reads from the device or screen.
 */
#include "DpiMetrics.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <cmath>

namespace {
int roundedScale(int value, int dpi) { return int(std::lround(value * double(dpi) / 96.0)); }
}

DpiMetrics::DpiMetrics(const QPaintDevice *device) {
  if (device != nullptr) {
    logicalDpiX = device->logicalDpiX();
    logicalDpiY = device->logicalDpiY();
    devicePixelRatio = device->devicePixelRatioF();
  }
}

// Integer sizes and margins also come through here, so both their axes follow the vertical DPI and
// squares stay square.
int DpiMetrics::scaled(int value) const { return roundedScale(value, logicalDpiY); }

QSize DpiMetrics::scaled(const QSize &size) const {
  return QSize(scaled(size.width()), scaled(size.height()));
}

QMargins DpiMetrics::scaled(const QMargins &margins) const {
  return QMargins(scaled(margins.left()), scaled(margins.top()), scaled(margins.right()),
                  scaled(margins.bottom()));
}

QMargins DpiMetrics::margins(int all) const {
  const int value = scaled(all);
  return QMargins(value, value, value, value);
}

QMargins DpiMetrics::margins(int horizontal, int vertical) const {
  const int h = scaled(horizontal);
  const int v = scaled(vertical);
  return QMargins(h, v, h, v);
}

QSize DpiMetrics::square(int side) const {
  const int value = scaled(side);
  return QSize(value, value);
}

QSize DpiMetrics::size(int width, int height) const { return QSize(scaled(width), scaled(height)); }

// A single length follows the horizontal DPI; the size and margin overloads below scale each axis
// by its own.
double DpiMetrics::scaledF(double value) const { return value * logicalDpiX / 96.0; }

QSizeF DpiMetrics::scaledF(const QSizeF &size) const {
  return QSizeF(size.width() * logicalDpiX / 96.0, size.height() * logicalDpiY / 96.0);
}

QMarginsF DpiMetrics::scaledF(const QMarginsF &margins) const {
  return QMarginsF(margins.left() * logicalDpiX / 96.0, margins.top() * logicalDpiY / 96.0,
                   margins.right() * logicalDpiX / 96.0, margins.bottom() * logicalDpiY / 96.0);
}

int DpiMetrics::unscaled(int value) const {
  return int(std::lround(value * 96.0 / logicalDpiX));
}

// A 96-dpi device with pixel ratio 1.5 gives 144, the value from which FontUtil::stepFontSize
// measures line height instead of x-height.
int DpiMetrics::physicalDpi(const QPaintDevice *device) {
  if (device != nullptr) {
    return int(std::lround(device->logicalDpiX() * device->devicePixelRatioF()));
  }
  // Screens exist only under a GUI application; the cast also gives null when there is no
  // application object at all.
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
    return 96;
  }
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return 96;
  }
  return int(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio()));
}
