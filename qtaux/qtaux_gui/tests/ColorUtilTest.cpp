/*
 * Checks colour arithmetic with worked values: ColorAdjustment on single colours and whole images,
 * then the ColorUtil helpers for layering, averaging, shading and widget states. Most tests run a
 * table of labelled rows through expectColor, with the label in the trace so that a failure names
 * its row. Expected values are exact 8-bit channels, so a change in rounding or in the order of
 * adjustments shows up as a failure.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "ColorAdjustment.h"
#include "ColorUtil.h"

namespace {

QColor gray(int level, int alpha = 255) { return QColor(level, level, level, alpha); }

// Compares 8-bit channels instead of the QColor objects, whose equality also depends on the colour
// model they are stored in. Hex strings make a failure readable channel by channel. Two invalid
// colours count as equal; a mismatch in validity leaves this helper only, and the calling test
// continues.
void expectColor(const QColor &actual, const QColor &expected) {
  ASSERT_EQ(actual.isValid(), expected.isValid());
  if (expected.isValid()) {
    EXPECT_EQ(QString::number(actual.rgba(), 16), QString::number(expected.rgba(), 16));
  }
}

TEST(ColorAdjustment, PixelTable) {
  // The rows can be recomputed by hand. 0x419FD9 is (65, 159, 217), with mean 441 / 3 = 147.
  // Saturation -40 keeps 60% of the distance to the mean, so 100 with mean 150 becomes 120.
  // Lightness -60 keeps 40% of a channel, 100 to 40, while +60 covers 60% of the way to 255: 100 +
  // 93 = 193. Scaled alpha is cut, not rounded: 200 * 113 / 255 = 88.6 gives 88.
  const struct {
    const char *label;
    ColorAdjustment adjustment;
    QColor in;
    QColor out;
  } cases[] = {
      {"saturation -100 greys by the channel mean", {0, -100, 0}, QColor(0x419FD9), gray(147)},
      {"saturation -40 moves towards the mean", {0, -40, 0}, QColor(100, 150, 200), QColor(120, 150, 180)},
      {"saturation +50 spreads largest and smallest", {0, 50, 0}, QColor(100, 150, 200), QColor(73, 150, 227)},
      {"saturation +50 halves the step for a shared largest", {0, 50, 0}, QColor(200, 200, 100), QColor(213, 213, 73)},
      {"saturation +50 halves the step for a shared smallest", {0, 50, 0}, QColor(100, 100, 200), QColor(87, 87, 227)},
      {"saturation +50 leaves grey alone", {0, 50, 0}, gray(100), gray(100)},
      {"saturation clamps at -100", {0, -250, 0}, QColor(0x419FD9), gray(147)},
      {"lightness -60", {0, 0, -60}, gray(100), gray(40)},
      {"lightness +60", {0, 0, 60}, gray(100), gray(193)},
      {"lightness clamps at 100", {0, 0, 400}, gray(100), gray(255)},
      {"hue +120 turns red into green", {120, 0, 0}, QColor(255, 0, 0), QColor(0, 255, 0)},
      {"hue -120 turns red into blue", {-120, 0, 0}, QColor(255, 0, 0), QColor(0, 0, 255)},
      {"hue wraps above one turn", {180, 0, 0}, QColor(0, 0, 255), QColor(255, 255, 0)},
      {"hue leaves grey alone", {90, 0, 0}, gray(77), gray(77)},
      {"colorize takes the colour and scales alpha", {0, 0, 0, QColor(255, 0, 0, 128)}, gray(0, 255), QColor(255, 0, 0, 128)},
      {"opaque colorize keeps alpha", {0, 0, 0, QColor(0, 0, 0)}, QColor(9, 9, 9, 77), QColor(0, 0, 0, 77)},
      {"colorize scales alpha", {0, 0, 0, QColor(0, 0, 0, 113)}, gray(200, 200), QColor(0, 0, 0, 88)},
      {"colorize then lightness", {0, 0, -50, QColor(200, 100, 0)}, gray(0, 200), QColor(100, 50, 0, 200)},
      {"alpha survives", {0, -100, 0}, QColor(10, 20, 30, 40), gray(20, 40)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    expectColor(c.adjustment.adjusted(c.in), c.out);
    // The copying and the in-place form must agree on every row.
    QColor inPlace = c.in;
    c.adjustment.adjust(inPlace);
    expectColor(inPlace, c.out);
  }
}

TEST(ColorAdjustment, OffAndInvalidChangeNothing) {
  ColorAdjustment off(0, -100, 60, QColor(Qt::red));
  // The flag overrides all settings, even a colorize colour that would replace every channel.
  off.off = true;
  expectColor(off.adjusted(QColor(0x419FD9)), QColor(0x419FD9));
  EXPECT_FALSE(ColorAdjustment(0, -100, 0).adjusted(QColor()).isValid());
  EXPECT_FALSE(ColorAdjustment().off);
}

TEST(ColorAdjustment, ImageBecomesArgb32AndKeepsItsPixelRatio) {
  QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(1.5);
  // Opaque and all-zero pixels have the same bytes in premultiplied and plain ARGB, so these
  // inputs need no conversion.
  image.setPixel(0, 0, qRgba(0x41, 0x9F, 0xD9, 255));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  const QImage adjusted = ColorAdjustment(0, -100, 0).adjustedImage(image);
  EXPECT_EQ(adjusted.format(), QImage::Format_ARGB32);
  EXPECT_DOUBLE_EQ(adjusted.devicePixelRatio(), 1.5);
  EXPECT_EQ(adjusted.pixel(0, 0), qRgba(147, 147, 147, 255));
  EXPECT_EQ(qAlpha(adjusted.pixel(1, 0)), 0);

  // Switched off, the adjustment must not even convert the format, unlike the active case above.
  ColorAdjustment off(0, -100, 0);
  off.off = true;
  const QImage copy = off.adjustedImage(image);
  EXPECT_EQ(copy, image);
  EXPECT_EQ(copy.format(), QImage::Format_ARGB32_Premultiplied);

  QImage inPlace = image;
  ColorAdjustment(0, -100, 0).adjustImage(inPlace);
  EXPECT_EQ(inPlace, adjusted);
}

TEST(ColorUtil, Compose) {
  // Layers run from bottom to top. In the last row the upper red covers 128/255 and the blue shows
  // through the remaining 127/255, adding about 64, so alpha is 192; red is then 128 / 191.75 of
  // 255, or 170, and blue 85.
  const struct {
    const char *label;
    QList<QColor> layers;
    QColor result;
  } cases[] = {
      {"empty", {}, QColor()},
      {"one colour", {QColor(1, 2, 3, 4)}, QColor(1, 2, 3, 4)},
      {"transparent over", {gray(255), QColor(0, 0, 0, 0)}, gray(255)},
      {"opaque over", {gray(255), QColor(0x419FD9)}, QColor(0x419FD9)},
      {"white over base", {gray(128), gray(255, 245)}, gray(250)},
      {"over transparent keeps the upper colour", {QColor(0, 0, 0, 0), QColor(255, 0, 0, 128)}, QColor(255, 0, 0, 128)},
      {"two translucent layers", {gray(255), gray(0, 16), gray(0, 16)}, gray(224)},
      {"translucent on translucent", {QColor(0, 0, 255, 128), QColor(255, 0, 0, 128)}, QColor(170, 0, 85, 192)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    expectColor(ColorUtil::compose(c.layers), c.result);
  }
}

TEST(ColorUtil, ChannelHelpers) {
  expectColor(ColorUtil::average({}), QColor());
  // Channels are averaged without weighting by alpha: the fully transparent black pulls 255 down
  // to 127 (127.5 cut), and the result is opaque.
  expectColor(ColorUtil::average({gray(255), gray(0, 0)}), gray(127));
  expectColor(ColorUtil::average({QColor(10, 20, 30), QColor(11, 21, 31), QColor(12, 22, 33)}),
              QColor(11, 21, 31));
  expectColor(ColorUtil::inverted(QColor()), QColor());
  expectColor(ColorUtil::inverted(QColor(10, 20, 30, 40)), QColor(245, 235, 225, 40));
  expectColor(ColorUtil::rgbaChecked(1, 2, 3, 4), QColor(1, 2, 3, 4));
  // A channel outside 0 to 255 gives an invalid colour instead of a clamped one.
  expectColor(ColorUtil::rgbaChecked(0, 0, 0, 256), QColor());
  expectColor(ColorUtil::rgbaChecked(-1, 0, 0, 0), QColor());
  // Shades 0 and 9 of this grey are the first and last background levels that the default palette
  // test expects.
  expectColor(ColorUtil::shade(0, gray(128)), gray(255));
  expectColor(ColorUtil::shade(9, gray(128)), gray(216));
  EXPECT_EQ(ColorUtil::grayLevel(QColor(0x419FD9)), 147);
}

TEST(ColorUtil, DisabledAndStateColors) {
  // The colour's grey level of 147 comes out lighter or darker depending on the flag.
  expectColor(ColorUtil::disabledColor(QColor(0x419FD9), false), gray(169));
  expectColor(ColorUtil::disabledColor(QColor(0x419FD9), true), gray(98));

  // Each of hover and press adds one translucent layer: on white the first gives 239 and the
  // second 239 * 239 / 255 = 224. A dark colour gets white layers, so it brightens. Disabled wins
  // over both flags.
  const struct {
    const char *label;
    QColor color;
    bool enabled, hovered, pressed;
    QColor result;
  } cases[] = {
      {"light, idle", gray(255), true, false, false, gray(255)},
      {"light, hovered", gray(255), true, true, false, gray(239)},
      {"light, pressed only: one layer", gray(255), true, false, true, gray(239)},
      {"light, hovered and pressed: two layers", gray(255), true, true, true, gray(224)},
      {"dark, hovered: a white layer", gray(32), true, true, false, gray(60)},
      {"disabled: the grey, whatever else", QColor(0x419FD9), false, true, true, gray(147)},
      {"disabled, idle", QColor(0x419FD9), false, false, false, gray(147)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    expectColor(ColorUtil::stateColor(c.color, c.enabled, c.hovered, c.pressed), c.result);
  }
}

}  // namespace
