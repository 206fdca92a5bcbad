/*
 * Measures and paints text through one QTextLayout shared by both tasks. Each measurement lays it
 * out for its own width and clears m_layoutValid, so paintEvent lays it out again for the contents
 * width before drawing. Changes of text, font or layout settings go through invalidate(), which
 * drops the cached answers and asks for new geometry. Colour changes only repaint, with the colour
 * worked out in paintColor().
 */
#include "MLabel.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

#include "ColorAdjustment.h"
#include "ColorUtil.h"
#include "MPalette.h"
#include "MouseClickWatcher.h"
#include "WidgetPaintUtil.h"
#include "impl/MLabelLayout.h"

namespace {

const QString kEllipsis = QStringLiteral("...");

}  // namespace

MLabel::MLabel(const QString &text, QWidget *parent)
    : QWidget(parent), m_layout(new QTextLayout(text, font(), this)) {
  // The ranges are computed from the layout as it stands, so setText and a font change have to
  // compute them again.
  m_emojiFormats = WidgetPaintUtil::surrogateFormatRanges(*m_layout);
  connect(MPalette::forObject(this), &MPalette::changed, this, qOverload<>(&QWidget::update));
}

MLabel::MLabel(QWidget *parent) : MLabel(QString(), parent) {}

MLabel::~MLabel() { delete m_layout; }

void MLabel::setText(const QString &text) {
  if (text == m_layout->text()) {
    return;
  }
  m_layout->setText(text);
  m_emojiFormats = WidgetPaintUtil::surrogateFormatRanges(*m_layout);
  invalidate();
  emit textChanged();
}

void MLabel::clear() { setText(QString()); }

void MLabel::setTextColor(const QColor &textColor) {
  if (textColor == m_textColor) {
    return;
  }
  m_textColor = textColor;
  update();
}

void MLabel::setContrastLevel(int level) {
  m_contrastLevel = level;
  update();
}

void MLabel::setWordWrap(bool enabled) {
  if (enabled != m_wordWrap) {
    m_wordWrap = enabled;
    invalidate();
  }
}

void MLabel::setElideEnabled(bool enabled) {
  if (enabled != m_elide) {
    m_elide = enabled;
    invalidate();
  }
}

void MLabel::setMultiLine(bool enabled) {
  if (enabled != m_multiLine) {
    m_multiLine = enabled;
    invalidate();
  }
}

void MLabel::setMaximumLineCount(int count) {
  if (count != m_maximumLineCount) {
    m_maximumLineCount = count;
    invalidate();
  }
}

void MLabel::setExtraFormatRanges(const QList<QTextLayout::FormatRange> &ranges) {
  m_extraFormats = ranges;
  invalidate();
}

void MLabel::setClickable(bool clickable) {
  if (clickable == isClickable()) {
    return;
  }
  if (!clickable) {
    // m_watcher is a QPointer, so the delete nulls it; isClickable() then returns false and
    // paintColor() stops using the link colour.
    delete m_watcher;
    update();
    return;
  }
  m_watcher = new MouseClickWatcher(this);
  m_watcher->setCursor(Qt::PointingHandCursor);
  connect(m_watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &MLabel::clicked);
  connect(m_watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, qOverload<>(&QWidget::update));
  connect(m_watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, qOverload<>(&QWidget::update));
  update();
}

// A size of (-1, -1) means not computed yet, and so does an ellipsis width of 0. Any new setting
// that affects the layout must end up here, or the hints stay stale.
void MLabel::invalidate() {
  m_layoutValid = false;
  m_sizeHint = QSize(-1, -1);
  m_minimumSizeHint = QSize(-1, -1);
  for (QSize &entry : m_heightForWidth) {
    entry = QSize(-1, -1);
  }
  m_ellipsisWidth = 0;
  updateGeometry();
  update();
}

QList<QTextLayout::FormatRange> MLabel::formats() const { return m_emojiFormats + m_extraFormats; }

QRectF MLabel::layOut(double widthLimit, bool wordWrap) const {
  mlabel_impl::MLabelLayout layout;
  layout.widthLimit = widthLimit;
  layout.wordWrap = wordWrap;
  layout.multiLine = m_multiLine;
  layout.maximumLineCount = m_maximumLineCount;
  layout.formats = formats();
  // Measuring re-lays the one layout; the next paint lays it out for the widget's width again.
  m_layoutValid = false;
  return layout.apply(*m_layout);
}

int MLabel::fontHeight() const { return int(std::ceil(QFontMetricsF(font(), this).height())); }

int MLabel::ellipsisWidth() const {
  if (m_ellipsisWidth == 0) {
    m_ellipsisWidth = int(std::ceil(QFontMetricsF(font(), this).horizontalAdvance(kEllipsis)));
  }
  return m_ellipsisWidth;
}

// Asks for the size of the unwrapped text, even when wrapping is on. Fractions are rounded up, so
// a text 40.2 wide gets 41 pixels and isn't cut. An empty label keeps the height of one line.
QSize MLabel::sizeHint() const {
  if (m_sizeHint.width() < 0) {
    const QMargins margins = contentsMargins();
    if (text().isEmpty()) {
      m_sizeHint = QSize(margins.left() + margins.right(), fontHeight() + margins.top() + margins.bottom());
    } else {
      const QRectF bounds = layOut(0, false);
      m_sizeHint = QSize(int(std::ceil(bounds.width())) + margins.left() + margins.right(),
                         int(std::ceil(bounds.height())) + margins.top() + margins.bottom());
    }
  }
  return m_sizeHint;
}

// Eliding takes precedence over wrapping: an eliding label may shrink to the width of the
// ellipsis. With either flag the height is that of one font line; otherwise the full unwrapped
// text sets both sides.
QSize MLabel::minimumSizeHint() const {
  if (m_minimumSizeHint.width() < 0) {
    const QMargins margins = contentsMargins();
    int width = 0;
    int height = fontHeight();
    if (text().isEmpty()) {
      width = 0;
    } else if (m_elide) {
      width = ellipsisWidth();
    } else if (m_wordWrap) {
      // A wrapped label must fit its widest piece between spaces or other non-word characters:
      // "Save file-name" gives "Save", "file" and "name", and the widest of them sets the width.
      static const QRegularExpression separators(QStringLiteral("\\s|\\W"));
      const QFontMetricsF metrics(font(), this);
      for (const QString &piece : text().split(separators)) {
        width = std::max(width, int(std::ceil(metrics.horizontalAdvance(piece))));
      }
    } else {
      const QRectF bounds = layOut(0, false);
      width = int(std::ceil(bounds.width()));
      height = int(std::ceil(bounds.height()));
    }
    m_minimumSizeHint = QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
  }
  return m_minimumSizeHint;
}

// Answers come from a cache of the last three computed widths. A miss lays out the shared
// QTextLayout, so it also forces the next paint to lay out again.
int MLabel::heightForWidth(int width) const {
  for (const QSize &entry : m_heightForWidth) {
    if (entry.width() == width && entry.height() >= 0) {
      return entry.height();
    }
  }
  const QMargins margins = contentsMargins();
  int height = fontHeight();
  if (!text().isEmpty()) {
    // The margins come off before the text is laid out and go back on afterwards: a width of 100
    // with margins of 5 at each side wraps at 90.
    const QRectF bounds = layOut(std::max(0, width - margins.left() - margins.right()), m_wordWrap);
    height = std::max(int(std::ceil(bounds.height())), height);
  }
  height += margins.top() + margins.bottom();
  // Shifts from the back so that no entry is overwritten before it is copied. After the widths
  // 100, 200 and 300, asking for 400 drops the entry for 100.
  m_heightForWidth[2] = m_heightForWidth[1];
  m_heightForWidth[1] = m_heightForWidth[0];
  m_heightForWidth[0] = QSize(width, height);
  return height;
}

void MLabel::changeEvent(QEvent *event) {
  if (event->type() == QEvent::FontChange) {
    // The layout holds a font of its own, so it needs the new one before the emoji ranges are
    // computed from it.
    m_layout->setFont(font());
    m_emojiFormats = WidgetPaintUtil::surrogateFormatRanges(*m_layout);
    invalidate();
    setMinimumHeight(int(std::ceil(QFontMetricsF(font(), this).height())));
  }
  QWidget::changeEvent(event);
}

void MLabel::resizeEvent(QResizeEvent *event) {
  // Only wrapped text is laid out again for a new width; where an overlong line is cut is worked
  // out in paintEvent.
  if (m_wordWrap && event->size().width() != event->oldSize().width()) {
    m_layoutValid = false;
    update();
  }
  QWidget::resizeEvent(event);
}

// An explicit text colour wins over the palette. Otherwise a clickable label takes the link colour
// and a plain one the text colour of its contrast level. The hover and press states and then the
// disabled look are applied on top, to explicit colours too.
QColor MLabel::paintColor() const {
  const MPalette *palette = MPalette::forObject(this);
  QColor color = m_textColor;
  if (!color.isValid()) {
    color = m_watcher ? palette->link() : palette->text(m_contrastLevel);
  }
  if (m_watcher) {
    color = ColorUtil::stateColor(color, isEnabled(), m_watcher->isMouseOverTarget(),
                                  m_watcher->isLeftButtonPressed());
  }
  if (!isEnabled()) {
    color = ColorAdjustment(0, -100, 0).adjusted(color);
    color.setAlpha(96);
  }
  return color;
}

void MLabel::paintEvent(QPaintEvent *event) {
  const QRect contents = contentsRect();
  if (!m_layoutValid) {
    layOut(contents.width(), m_wordWrap);
    m_layoutValid = true;
  }
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.setPen(paintColor());
  painter.setFont(font());
  QRegion textClip = event->region() & contents;
  if (m_elide) {
    // Leaves room for the ellipsis at the right edge: with contents 100 wide and an ellipsis of
    // 12, a line wider than 100 is cut at the start of the character lying at 88.
    const double cutAt = std::max(0, contents.width() - ellipsisWidth());
    for (int i = 0; i < m_layout->lineCount(); ++i) {
      const QTextLine line = m_layout->lineAt(i);
      if (line.naturalTextWidth() <= contents.width()) {
        continue;
      }
      const int cursor = line.xToCursor(cutAt, QTextLine::CursorOnCharacter);
      const int x = contents.left() + int(line.cursorToX(cursor));
      const int top = contents.top() + int(line.y());
      // Takes the tail of the line out of the text's clip, so that the text isn't drawn over the
      // ellipsis. QRect::right() is the last pixel inside, hence the + 1: for contents from 0 to
      // 99 and x = 85 the strip is 15 wide.
      textClip -= QRect(x, top, contents.right() - x + 1, int(std::ceil(line.height())));
      painter.drawText(QPointF(x, top + line.ascent()), kEllipsis);
    }
  }
  // Set only after the ellipses are drawn, since this clip leaves out the very places where they
  // stand.
  painter.setClipRegion(textClip);
  m_layout->draw(&painter, contents.topLeft());
}
