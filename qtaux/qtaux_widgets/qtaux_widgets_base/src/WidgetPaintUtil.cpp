/*
 * Paints one-pixel frames, renders text into images and finds the font ranges for surrogate
 * characters. The functions are independent of each other and keep no state between calls. Frames
 * and text images are laid out to device pixels from the pixel ratio, while FontUtil supplies the
 * scaled and emoji fonts.
 */
#include "WidgetPaintUtil.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "FontUtil.h"

namespace WidgetPaintUtil {

void drawFrameLines(const QColor &color, int sides, QPainter *painter) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  const qreal ratio = painter->device()->devicePixelRatioF();
  QPen pen(color);
  pen.setWidthF(1.0 / ratio);
  painter->setPen(pen);
  const QRect viewport = painter->viewport();
  // Half a device pixel puts the line's centre in the middle of the outermost pixel: at ratio 2
  // and width 100 the pen is 0.5 wide and runs at 0.25 and 99.75.
  const qreal half = 0.5 / ratio;
  const qreal left = viewport.x() + half;
  const qreal right = viewport.x() + viewport.width() - half;
  const qreal top = viewport.y() + half;
  const qreal bottom = viewport.y() + viewport.height() - half;
  if (sides & Top) {
    painter->drawLine(QLineF(left, top, right, top));
  }
  if (sides & Left) {
    painter->drawLine(QLineF(left, top, left, bottom));
  }
  if (sides & Right) {
    painter->drawLine(QLineF(right, top, right, bottom));
  }
  if (sides & Bottom) {
    painter->drawLine(QLineF(left, bottom, right, bottom));
  }
  painter->restore();
}

void drawFrame(const QColor &color, QPainter *painter) { drawFrameLines(color, AllSides, painter); }

QImage textToImage(const QString &text, const QFont &font, const QColor &color, qreal ratio) {
  QFont scaled = font;
  FontUtil::scaleFont(ratio, scaled);
  QRect rect = QFontMetrics(scaled).boundingRect(text);
  // setTop moves the top edge and keeps the bottom, so a rect at y -15 with height 20 becomes y
  // -13 with height 18.
  rect.setTop(rect.top() + int(std::lround(0.1 * rect.height())));
  QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
  // An empty text has nothing to paint; a painter on the empty image would only complain.
  if (!image.isNull()) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(scaled);
    painter.setPen(color);
    // Shifts the rect's corner to the image origin, which puts the baseline at 13 in that example.
    painter.drawText(-rect.x(), -rect.y(), text);
  }
  // Set last, so the painting above stays in device pixels.
  image.setDevicePixelRatio(ratio);
  return image;
}

QList<QTextLayout::FormatRange> surrogateFormatRanges(const QTextLayout &layout) {
  const QString text = layout.text();
  QList<QTextLayout::FormatRange> ranges;
  QTextCharFormat format;
  bool formatMade = false;
  for (qsizetype i = 0; i < text.size();) {
    if (text.at(i).category() != QChar::Other_Surrogate) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    while (i < text.size() && text.at(i).category() == QChar::Other_Surrogate) {
      ++i;
    }
    if (!formatMade) {
      format.setFont(FontUtil::emojiFontFor(layout.font()), QTextCharFormat::FontPropertiesAll);
      formatMade = true;
    }
    // Positions count UTF-16 units: for "a", two such emoji and "b", the single range starts at 1
    // with length 4.
    QTextLayout::FormatRange range;
    range.start = int(start);
    range.length = int(i - start);
    range.format = format;
    ranges.append(range);
  }
  return ranges;
}

}  // namespace WidgetPaintUtil
