#pragma once

#include <QColor>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include "MouseClickWatcher.h"

// The toolkit's text label. It lays its text out itself, so that emoji show in the emoji font,
// wrapped lines break at words, overlong lines can end in an ellipsis, and the colour follows the
// MPalette's contrast levels. Layout and size answers are computed lazily and cached until the
// next change of text, font, wrap or elide flag.
class MLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  explicit MLabel(const QString &text, QWidget *parent = nullptr);
  explicit MLabel(QWidget *parent = nullptr);
  ~MLabel() override;

  QString text() const { return m_layout->text(); }
  QColor textColor() const { return m_textColor; }
  void setContrastLevel(int level);
  int contrastLevel() const { return m_contrastLevel; }
  void setWordWrap(bool enabled);
  bool wordWrap() const { return m_wordWrap; }
  void setElideEnabled(bool enabled);
  bool isElideEnabled() const { return m_elide; }
  // Line breaks in the text start new lines.
  void setMultiLine(bool enabled);
  // 0: unlimited.
  void setMaximumLineCount(int count);
  // Formats laid over the text after the emoji ranges.
  void setExtraFormatRanges(const QList<QTextLayout::FormatRange> &ranges);
  // A label that reacts to the mouse: link colour with hover and press states, and `clicked` on a
  // left click.
  void setClickable(bool clickable);
  bool isClickable() const { return m_watcher != nullptr; }

  void invalidate();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return m_wordWrap; }

 signals:
  void textChanged();
  void clicked();

 public slots:
  void setText(const QString &text);
  void setTextColor(const QColor &textColor);
  void clear();

 protected:
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QRectF layOut(double widthLimit, bool wordWrap) const;
  QList<QTextLayout::FormatRange> formats() const;
  int fontHeight() const;
  int ellipsisWidth() const;
  QColor paintColor() const;

  QTextLayout *m_layout;
  QColor m_textColor;
  int m_contrastLevel = 0;
  int m_maximumLineCount = 0;
  bool m_multiLine = false;
  bool m_wordWrap = false;
  bool m_elide = false;
  QPointer<MouseClickWatcher> m_watcher;
  QList<QTextLayout::FormatRange> m_emojiFormats;
  QList<QTextLayout::FormatRange> m_extraFormats;
  mutable bool m_layoutValid = false;
  mutable QSize m_sizeHint{-1, -1};
  mutable QSize m_minimumSizeHint{-1, -1};
  // (width, height) answers of heightForWidth, most recent first.
  mutable QSize m_heightForWidth[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
  mutable int m_ellipsisWidth = 0;
};
