/*
 * Recolours 8-bit ARGB pixels in a fixed order: colorize, hue, lightness, saturation. Colours and
 * images share adjustedPixel, which unpacks a pixel, passes its channels by reference through the
 * helpers and packs them again. The order matters, since each step works on the rounded integers
 * the previous one left.
 */
#include "ColorAdjustment.h"

#include <algorithm>

namespace {

void shiftHue(int shift, int &r, int &g, int &b) {
  float h = 0;
  float s = 0;
  float v = 0;
  QColor::fromRgb(r, g, b).getHsvF(&h, &s, &v);
  h += float(std::clamp(shift, -180, 180)) / 360.0f;
  // fromHsvF accepts hues from 0 to 1, so the sum wraps: 0.75 shifted by 180 degrees is 1.25 and
  // becomes 0.25.
  if (h < 0) {
    h += 1;
  } else if (h > 1) {
    h -= 1;
  }
  const QColor shifted = QColor::fromHsvF(h, s, v);
  r = shifted.red();
  g = shifted.green();
  b = shifted.blue();
}

// Moves the channel a percentage of the way to 0 or to 255, so it cannot leave that range: 200
// becomes 80 at -60 and 233 at 60.
void changeLightness(int change, int &channel) {
  const int l = std::clamp(change, -100, 100);
  if (l < 0) {
    channel += channel * l / 100;
  } else if (l > 0) {
    channel += (255 - channel) * l / 100;
  }
}

void changeSaturation(int change, int &r, int &g, int &b) {
  const int s = std::clamp(change, -100, 100);
  if (s < 0) {
    const int mean = (r + g + b) / 3;
    r += s * (r - mean) / 100;
    g += s * (g - mean) / 100;
    b += s * (b - mean) / 100;
    return;
  }
  if (s == 0) {
    return;
  }
  const int smallest = std::min({r, g, b});
  const int largest = std::max({r, g, b});
  if (smallest == largest) {
    return;  // grey has no saturation to spread
  }
  // The extreme nearest its limit bounds the spread, which keeps results in 0..255. For (200, 100,
  // 50) at 50, step is 50 * 50 = 2500 and the result is (225, 100, 25).
  const int step = s * std::min(smallest, 255 - largest);
  int *channels[] = {&r, &g, &b};
  const int atLargest = int(std::count_if(std::begin(channels), std::end(channels),
                                          [&](const int *c) { return *c == largest; }));
  const int atSmallest = int(std::count_if(std::begin(channels), std::end(channels),
                                           [&](const int *c) { return *c == smallest; }));
  // Two channels sharing an extreme move half as far each, which roughly keeps the sum.
  const int rise = atLargest == 1 ? step / 100 : step / 200;
  const int fall = atSmallest == 1 ? step / 100 : step / 200;
  for (int *c : channels) {
    if (*c == largest) {
      *c += rise;
    } else if (*c == smallest) {
      *c -= fall;
    }
  }
}

}  // namespace

QRgb ColorAdjustment::adjustedPixel(QRgb pixel) const {
  if (off) {
    return pixel;
  }
  int a = qAlpha(pixel);
  int r = qRed(pixel);
  int g = qGreen(pixel);
  int b = qBlue(pixel);
  if (colorize.isValid()) {
    r = colorize.red();
    g = colorize.green();
    b = colorize.blue();
    // Over 255, so that an opaque colorize colour keeps an opaque pixel opaque.
    a = a * colorize.alpha() / 255;
  }
  // A zero shift is the identity; skipping it avoids the HSV round trip.
  if (hue != 0 && !(r == g && g == b)) {
    // Greys stay out because getHsvF gives them hue -1, which a negative shift would leave below 0
    // even after the wrap.
    shiftHue(hue, r, g, b);
  }
  changeLightness(lightness, r);
  changeLightness(lightness, g);
  changeLightness(lightness, b);
  changeSaturation(saturation, r, g, b);
  return qRgba(r, g, b, a);
}

QColor ColorAdjustment::adjusted(const QColor &color) const {
  if (!color.isValid()) {
    return color;
  }
  return QColor::fromRgba(adjustedPixel(color.rgba()));
}

void ColorAdjustment::adjust(QColor &color) const { color = adjusted(color); }

QImage ColorAdjustment::adjustedImage(const QImage &image) const {
  if (off) {
    return image.copy();
  }
  // The QRgb cast and the channel arithmetic both need 32-bit pixels that are not premultiplied.
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  result.setDevicePixelRatio(image.devicePixelRatio());
  for (int y = 0; y < result.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      line[x] = adjustedPixel(line[x]);
    }
  }
  return result;
}

void ColorAdjustment::adjustImage(QImage &image) const { image = adjustedImage(image); }
