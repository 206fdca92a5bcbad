#pragma once

#include <QFont>

class QPaintDevice;

// The application font, the emoji font and font sizes changed by visible steps.
namespace FontUtil {

// The platform's general font in points, one visible step larger.
QFont applicationFont();
QFont currentApplicationFont();

// Made once per process; the first call loads the fonts shipped with the program.
const QFont &emojiFont();
// The emoji font sized so that its pictures sit with the text font; unset properties come from
// the text font.
QFont emojiFontFor(const QFont &textFont);

QFont withFallbackFamilies(const QFont &font, const QFont &fallback);

// A font given in pixels gets the equivalent point size, settled on a size that renders.
void toPointSize(QFont &font);
// The point size, or the pixel size in points; -1 when neither is set.
double effectivePointSizeF(const QFont &font);
void scaleFont(double factor, QFont &font);

// Changes the point size in half points until the rendered size (x-height below 144 dpi, line
// height from 144 dpi on) has changed |steps| times. Going down it stops at 1 point. A font
// without a point size is refused with a log line.
void stepFontSize(int steps, QFont *font, const QPaintDevice *device);

}  // namespace FontUtil
