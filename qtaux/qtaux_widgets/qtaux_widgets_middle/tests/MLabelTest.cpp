/*
 * Tests a text label by its size hints, its signals and the pixels it paints. Layout expectations
 * are computed from the label's own font metrics, so they do not depend on the installed font.
 * Painting tests render the label into an image and search it for dark, transparent or saturated
 * pixels. Sizes must be set by hand first, because no layout does it here.
 */
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "MLabel.h"
#include "MPalette.h"
#include "SendMouse.h"

namespace {

// The label painted on white at its own size.
QImage paint(MLabel &label) {
  QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  label.render(&image);
  return image;
}

// The rightmost column holding a dark pixel, or -1.
int lastInkColumn(const QImage &image, int fromX = 0, int toX = -1) {
  // A negative toX stands for the last column. The scan runs from right to left, so the first
  // column with a grey value below 160 is the answer; both ends of the range are included.
  if (toX < 0) {
    toX = image.width() - 1;
  }
  for (int x = toX; x >= fromX; --x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qGray(image.pixel(x, y)) < 160) {
        return x;
      }
    }
  }
  return -1;
}

TEST(MLabel, EmptyLabelReservesOneLine) {
  MLabel label;
  const int line = int(std::ceil(QFontMetricsF(label.font()).height()));
  EXPECT_EQ(label.sizeHint(), QSize(0, line));
  EXPECT_EQ(label.minimumSizeHint(), QSize(0, line));
  EXPECT_EQ(label.heightForWidth(50), line);
}

TEST(MLabel, WrappedLabelsMinimumWidthIsItsLongestWord) {
  MLabel label(QStringLiteral("a few words, extraordinarily long ones"));
  const QFontMetricsF metrics(label.font());
  // Taken before wrapping is switched on, as the width of the whole text on one line.
  const int whole = label.minimumSizeHint().width();
  label.setWordWrap(true);
  EXPECT_TRUE(label.hasHeightForWidth());
  EXPECT_EQ(label.minimumSizeHint().width(),
            int(std::ceil(metrics.horizontalAdvance(QStringLiteral("extraordinarily")))));
  EXPECT_LT(label.minimumSizeHint().width(), whole);
  // Narrower widths take more lines; a width below the margins lays out with width 0, which is
  // no limit at all.
  const int one = label.heightForWidth(10000);
  EXPECT_EQ(one, int(std::ceil(metrics.height())));
  // At the width of the longest word the text needs at least three lines, hence more than twice
  // the height of one.
  EXPECT_GT(label.heightForWidth(label.minimumSizeHint().width()), 2 * one);
  label.setContentsMargins(20, 0, 20, 0);
  // 10 minus the margins of 20 + 20 is -30, which becomes 0 and gives a single line again. The top
  // and bottom margins are 0 and add no height.
  EXPECT_EQ(label.heightForWidth(10), one);
}

TEST(MLabel, TextChangesAreAnnounced) {
  MLabel label;
  QSignalSpy changed(&label, &MLabel::textChanged);
  label.setText(QStringLiteral("one"));
  label.setText(QStringLiteral("one"));
  label.clear();
  label.clear();
  // Only the change to "one" and the change back to empty count; each repeated call is silent.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(label.property("text").toString(), QString());
}

TEST(MLabel, ElidesWithAnEllipsisAndHidesTheCutText) {
  const QString text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  MLabel label(text);
  label.setTextColor(Qt::black);
  const int ellipsis = int(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(QStringLiteral("..."))));
  label.resize(label.sizeHint().width() / 3, label.sizeHint().height());
  const QImage cut = paint(label);
  // Cut at the edge: ink up to the last column.
  EXPECT_GE(lastInkColumn(cut), label.width() - 3);

  label.setElideEnabled(true);
  EXPECT_EQ(label.minimumSizeHint().width(), ellipsis);
  const QImage elided = paint(label);
  // The dots are short: above the baseline's dots nothing of the letters shows.
  const int top = 2;
  bool inkAtTopRight = false;
  // Looks only at the strip where the dots belong, in its upper rows: a height of 15 gives rows 0
  // to 6. Ink there would be the top of a letter that should have been cut.
  for (int x = label.width() - ellipsis + 1; x < label.width(); ++x) {
    for (int y = 0; y < top + label.height() / 3; ++y) {
      inkAtTopRight |= qGray(elided.pixel(x, y)) < 160;
    }
  }
  EXPECT_FALSE(inkAtTopRight);
  EXPECT_GE(lastInkColumn(elided), label.width() - ellipsis);
}

TEST(MLabel, DisabledLabelIsGreyAtAlpha96) {
  // A full block covers whole pixels, so the highest alpha found is that of the text colour and
  // not of a soft glyph edge.
  MLabel label(QStringLiteral("█"));
  label.setTextColor(QColor(255, 0, 0));
  label.resize(label.sizeHint());
  label.setEnabled(false);
  QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground keeps the label's background out, so the image stays
  // transparent wherever there is no text.
  label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  int maxAlpha = 0;
  QColor strongest;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = QColor::fromRgba(image.pixel(x, y));
      if (pixel.alpha() > maxAlpha) {
        maxAlpha = pixel.alpha();
        // The stored channels are multiplied by alpha, so they are divided out before the colour
        // is judged. Nearly equal red, green and blue mean grey, although the text was set to red.
        strongest = QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
      }
    }
  }
  EXPECT_NEAR(maxAlpha, 96, 1) << qPrintable(strongest.name(QColor::HexArgb));
  EXPECT_NEAR(strongest.red(), strongest.green(), 2);
  EXPECT_NEAR(strongest.green(), strongest.blue(), 2);
}

TEST(MLabel, EmojiOutsideTheBasicPlaneShowInTheColourEmojiFont) {
  MLabel label(QStringLiteral("\U0001F600"));
  label.setTextColor(Qt::black);
  label.resize(label.sizeHint());
  const QImage image = paint(label);
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Black text on white has no saturation, so strongly coloured pixels must come from the
      // colour glyph.
      coloured += QColor(image.pixel(x, y)).hsvSaturation() > 100 ? 1 : 0;
    }
  }
  EXPECT_GT(coloured, 0);
}

TEST(MLabel, AClickableLabelIsALinkThatReportsLeftClicks) {
  QWidget window;
  auto *label = new MLabel(QStringLiteral("Open"), &window);
  label->setClickable(true);
  window.show();
  QSignalSpy clicked(label, &MLabel::clicked);
  clickAt(label, QPoint(2, 2));
  EXPECT_EQ(clicked.count(), 1);
  label->setClickable(false);
  clickAt(label, QPoint(2, 2));
  // Still 1: the second click, made after the label stopped being clickable, is not reported.
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
