#pragma once

#include <QColor>
#include <QList>

// Colour arithmetic shared by the palette, the style and the widgets. Out-of-range channels give
// an invalid colour rather than a clamped one (inverted alone clamps).
namespace ColorUtil {

// Source-over composition, the first colour at the bottom; invalid for an empty list.
QColor compose(const QList<QColor> &colors);

// Opaque mean of the 8-bit channels (truncated); invalid for an empty list.
QColor average(const QList<QColor> &colors);

QColor inverted(const QColor &color);

// The base under white at alpha 0.96^level: level 0 is white, higher levels let more base through.
QColor shade(int level, const QColor &base);

QColor rgbaChecked(int r, int g, int b, int a);

// The integer mean of the channels, as a saturation of -100 leaves it.
int grayLevel(const QColor &color);

QColor disabledColor(const QColor &color, bool dark);

// A control's colour: grey when disabled, one translucent layer when hovered and one more when
// pressed.
QColor stateColor(const QColor &color, bool enabled, bool hovered, bool pressed);

}  // namespace ColorUtil
