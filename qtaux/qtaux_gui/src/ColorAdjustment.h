#pragma once

#include <QColor>
#include <QImage>

// Hue, saturation, lightness and colorize applied to colours and images, pixel by pixel on 8-bit
// ARGB. The toolkit uses it for greying, disabled states and tinting monochrome icons.
struct ColorAdjustment {
  bool off = false;  // true: the adjustment changes nothing
  int hue = 0;         // degrees, clamped to -180..180
  int saturation = 0;  // per cent, clamped to -100..100
  int lightness = 0;   // per cent, clamped to -100..100
  QColor colorize;     // invalid: none

  ColorAdjustment() = default;
  ColorAdjustment(int hueShift, int saturationChange, int lightnessChange,
                  const QColor &colorizeColor = QColor())
      : hue(hueShift), saturation(saturationChange), lightness(lightnessChange),
        colorize(colorizeColor) {}

  // An invalid colour stays invalid.
  QColor adjusted(const QColor &color) const;
  void adjust(QColor &color) const;

  // The result is in QImage::Format_ARGB32 with the source's device pixel ratio (a plain copy
  // when off).
  QImage adjustedImage(const QImage &image) const;
  void adjustImage(QImage &image) const;

  QRgb adjustedPixel(QRgb pixel) const;
};
