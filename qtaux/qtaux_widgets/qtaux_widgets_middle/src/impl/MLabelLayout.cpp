/*
 * Breaks a text into lines by hand with QTextLayout. Each pass creates one line, sizes it by the
 * number of characters up to the next break or the end, narrows it if wrapping is on and it is too
 * wide, and goes on from where that line ended.
 */
#include "impl/MLabelLayout.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTextOption>

namespace mlabel_impl {

QRectF MLabelLayout::apply(QTextLayout &layout) const {
  // The pair comes first, so that it counts as one break and not two.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  layout.setCacheEnabled(true);
  layout.setFormats(formats);
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(wordWrap ? QTextOption::WordWrap
                              : (multiLine ? QTextOption::WrapAnywhere : QTextOption::NoWrap));
  if (!multiLine) {
    option.setFlags(QTextOption::AddSpaceForLineAndParagraphSeparators);
  }
  layout.setTextOption(option);
  const QString text = layout.text();
  const int lineHeight = QFontMetrics(layout.font()).height();
  layout.beginLayout();
  int position = 0;
  for (int index = 0; position < text.size() && (maximumLineCount <= 0 || index < maximumLineCount);
       ++index) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    int columns = int(text.size()) - position;
    if (multiLine) {
      const QRegularExpressionMatch match = lineBreak.match(text, position);
      if (match.hasMatch()) {
        // The break belongs to the line it ends: in "ab\r\ncd" the first line gets 4 columns and
        // the second starts at 4.
        columns = int(match.capturedEnd()) - position;
      }
    }
    line.setNumColumns(columns);
    if (wordWrap && widthLimit > 0 && line.naturalTextWidth() > widthLimit) {
      line.setLineWidth(widthLimit);
      // A wrapped line never runs past its own line break.
      if (line.textLength() > columns) {
        line.setNumColumns(columns);
      }
    }
    line.setPosition(QPointF(0, index * lineHeight));
    // A line without characters would not advance the position, so the loop stops here.
    if (line.textLength() <= 0) {
      break;
    }
    position = line.textStart() + line.textLength();
  }
  layout.endLayout();
  return layout.boundingRect();
}

}  // namespace mlabel_impl
