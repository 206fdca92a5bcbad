/*
 * Derives new colours from given ones, either by blending layers in compose or by running a
 * ColorAdjustment. Shades and hover or pressed states are built as translucent layers over a base,
 * while grey and disabled variants come from adjustments. The functions keep no state.
 */
#include "ColorUtil.h"

#include <cmath>

#include "ColorAdjustment.h"

namespace ColorUtil {

QColor compose(const QList<QColor> &colors) {
  if (colors.isEmpty()) {
    return QColor();
  }
  QColor result = colors.first();
  for (qsizetype i = 1; i < colors.size(); ++i) {
    const QColor &c = colors.at(i);
    const double f = c.alphaF();
    // A fully transparent layer leaves the result untouched, and an opaque one replaces it, so
    // only translucent layers reach the blend.
    if (f == 0) {
      continue;
    }
    if (f == 1) {
      result = c;
      continue;
    }
    const double h = result.alphaF();
    // The combined alpha also divides the weighted channels, because QColor stores them
    // unpremultiplied. Over an opaque colour it is 1, and the blend is a plain interpolation by f.
    const double d = (1 - f) * h + f;
    const auto mix = [&](double below, double over) {
      return d == 0 ? 0.0 : (below * h * (1 - f) + over * f) / d;
    };
    result = QColor::fromRgbF(float(mix(result.redF(), c.redF())),
                              float(mix(result.greenF(), c.greenF())),
                              float(mix(result.blueF(), c.blueF())), float(d));
  }
  return result;
}

QColor average(const QList<QColor> &colors) {
  if (colors.isEmpty()) {
    return QColor();
  }
  qint64 r = 0;
  qint64 g = 0;
  qint64 b = 0;
  // Alpha is ignored, so a translucent colour weighs as much as an opaque one.
  for (const QColor &c : colors) {
    r += c.red();
    g += c.green();
    b += c.blue();
  }
  const qint64 n = colors.size();
  return rgbaChecked(int(r / n), int(g / n), int(b / n), 255);
}

QColor inverted(const QColor &color) {
  if (!color.isValid()) {
    return color;
  }
  const auto flip = [](int channel) { return qBound(0, 255 - channel, 255); };
  return QColor(flip(color.red()), flip(color.green()), flip(color.blue()), color.alpha());
}

QColor shade(int level, const QColor &base) {
  // Level 9 gives 0.96^9 * 255, about 177; over a base channel of 128 that comes to about 216.
  const int alpha = int(std::lround(std::pow(0.96, level) * 255));
  return compose({base, QColor(255, 255, 255, alpha)});
}

QColor rgbaChecked(int r, int g, int b, int a) {
  const auto inRange = [](int v) { return v >= 0 && v <= 255; };
  if (!inRange(r) || !inRange(g) || !inRange(b) || !inRange(a)) {
    return QColor();
  }
  return QColor(r, g, b, a);
}

int grayLevel(const QColor &color) { return ColorAdjustment(0, -100, 0).adjusted(color).red(); }

QColor disabledColor(const QColor &color, bool dark) {
  // Lightness overshoots and then comes partly back, leaving a mid grey: black on a light palette
  // goes to 153 and then 123, white on a dark one to 102 and then 132.
  const QColor faded = ColorAdjustment(0, -100, dark ? -60 : 60).adjusted(color);
  return ColorAdjustment(0, 0, dark ? 20 : -20).adjusted(faded);
}

QColor stateColor(const QColor &color, bool enabled, bool hovered, bool pressed) {
  if (!enabled) {
    return ColorAdjustment(0, -100, 0).adjusted(color);
  }
  // The overlay is chosen once from the original colour, so hover and press shift it the same way.
  const QColor overlay = grayLevel(color) < 128 ? QColor(255, 255, 255, 0x20) : QColor(0, 0, 0, 0x10);
  QColor result = color;
  if (hovered) {
    result = compose({result, overlay});
  }
  if (pressed) {
    result = compose({result, overlay});
  }
  return result;
}

}  // namespace ColorUtil
