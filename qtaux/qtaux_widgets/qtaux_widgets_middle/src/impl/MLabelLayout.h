#pragma once

#include <QList>
#include <QRectF>
#include <QTextLayout>

namespace mlabel_impl {

// How an MLabel's text is broken into lines.
struct MLabelLayout {
  double widthLimit = 0;  // 0 or less: none
  bool wordWrap = false;
  bool multiLine = false;
  int maximumLineCount = 0;  // 0: unlimited
  QList<QTextLayout::FormatRange> formats;

  // Lays the layout's text out line by line, one font height apart; answers the bounding rectangle.
  QRectF apply(QTextLayout &layout) const;
};

}  // namespace mlabel_impl
