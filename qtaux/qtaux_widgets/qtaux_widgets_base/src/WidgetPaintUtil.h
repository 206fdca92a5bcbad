#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QTextLayout>

class QFont;
class QPainter;
class QString;

// Drawing shared by the style and the toolkit's widgets.
namespace WidgetPaintUtil {

enum FrameSide { Top = 1, Left = 2, Right = 4, Bottom = 8, AllSides = 15 };

// Lines one device pixel wide through the outermost device pixels of the painter's viewport,
// at any pixel ratio; `sides` combines FrameSide flags.
void drawFrameLines(const QColor &color, int sides, QPainter *painter);
void drawFrame(const QColor &color, QPainter *painter);

// The text rendered at the pixel ratio, with the font's empty space above the glyphs trimmed;
// an empty text gives an empty image.
QImage textToImage(const QString &text, const QFont &font, const QColor &color, qreal ratio);

// Ranges that switch each run of surrogate pairs (emoji outside the basic plane) to the emoji
// font sized for the layout's font; none when the text has no surrogates.
QList<QTextLayout::FormatRange> surrogateFormatRanges(const QTextLayout &layout);

}  // namespace WidgetPaintUtil
