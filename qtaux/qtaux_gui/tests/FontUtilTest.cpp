/*
 * Checks font sizing, family fallback and the application and emoji fonts at 96 dpi. The stepping
 * checks come from a shared header and receive the measure that a step must change. Results depend
 * on installed fonts: sizes are compared through DejaVu Sans metrics, and the emoji test needs
 * Noto Color Emoji.
 */
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "FontStepCases.h"
#include "FontUtil.h"
#include "LogCapture.h"

namespace {

using font_step_cases::pointFont;

// Below 144 dpi a step follows the x-height.
TEST(FontUtil, StepsFollowTheXHeight) {
  font_step_cases::expectZeroStepChangesNothing();
  // QFontMetrics gives whole pixels, so neighbouring half-point sizes can share an x-height and
  // one step may skip several of them.
  font_step_cases::expectOneStepUp([](const QFont &font) { return QFontMetrics(font).xHeight(); });
  font_step_cases::expectManyStepsDownStopAtOnePoint();
}

TEST(FontUtil, StepRefusesAPixelFont) {
  QFont font;
  font.setPixelSize(12);
  // The refusal must leave the font untouched and say why at critical level.
  const QFont before = font;
  test_support::LogCapture log;
  FontUtil::stepFontSize(1, &font, nullptr);
  EXPECT_EQ(font, before);
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"The font size must be set in points."});
}

TEST(FontUtil, PixelFontBecomesAPointFontOfTheSameLook) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);  // 9 pt at 96 dpi
  FontUtil::toPointSize(font);
  // Qt answers -1 for the pixel size of a font whose size is set in points.
  EXPECT_EQ(font.pixelSize(), -1);
  EXPECT_EQ(QFontMetrics(font).xHeight(), QFontMetrics(pointFont(9)).xHeight());

  QFont points = pointFont(9);
  // A font already in points passes through unchanged.
  FontUtil::toPointSize(points);
  EXPECT_EQ(points, pointFont(9));
}

TEST(FontUtil, SizesInPointsAndPixels) {
  QFont pixels;
  pixels.setPixelSize(10);
  // 10 px * 72 / 96 = 7.5 pt.
  EXPECT_DOUBLE_EQ(FontUtil::effectivePointSizeF(pixels), 7.5);
  FontUtil::scaleFont(1.5, pixels);
  EXPECT_EQ(pixels.pixelSize(), 15);
  // Pixel sizes are whole numbers, so scaling rounds to the nearest; sizes in points keep their
  // fraction.
  FontUtil::scaleFont(1.25, pixels);
  EXPECT_EQ(pixels.pixelSize(), 19);  // 18.75

  QFont points = pointFont(9.5);
  EXPECT_DOUBLE_EQ(FontUtil::effectivePointSizeF(points), 9.5);
  FontUtil::scaleFont(2, points);
  EXPECT_DOUBLE_EQ(points.pointSizeF(), 19.0);
}

TEST(FontUtil, FallbackFamiliesFollowTheFontsOwn) {
  QFont font(QStringLiteral("A"));
  QFont fallback;
  // Fallbacks are appended in their own order, whether the font names one family or a list.
  fallback.setFamilies({QStringLiteral("B"), QStringLiteral("C")});
  EXPECT_EQ(FontUtil::withFallbackFamilies(font, fallback).families(),
            (QStringList{"A", "B", "C"}));
  font.setFamilies({QStringLiteral("D"), QStringLiteral("E")});
  EXPECT_EQ(FontUtil::withFallbackFamilies(font, QFont(QStringLiteral("F"))).families(),
            (QStringList{"D", "E", "F"}));
}

// A generic platform family ("Sans Serif") is no installed family: first in a list before the
// emoji font, it would hand the spaces to the emoji font and stretch every gap between words.
TEST(FontUtil, TheApplicationFontKeepsItsSpacesBeforeTheEmojiFallback) {
  const QFont application = FontUtil::applicationFont();
  const QFont withEmoji = FontUtil::withFallbackFamilies(application, FontUtil::emojiFont());
  // The sample has a space between letters, so a space taken from the emoji font would change the
  // total width.
  EXPECT_EQ(QFontMetricsF(withEmoji).horizontalAdvance(QStringLiteral("a b")),
            QFontMetricsF(application).horizontalAdvance(QStringLiteral("a b")))
      << application.family().toStdString();
}

TEST(FontUtil, ApplicationAndEmojiFonts) {
  const QFont application = FontUtil::applicationFont();
  EXPECT_EQ(application.pixelSize(), -1);
  EXPECT_GT(application.pointSizeF(), 0);
  EXPECT_EQ(FontUtil::currentApplicationFont(), QGuiApplication::font());

  test_support::LogCapture log;  // the first emoji font looks for shipped fonts, finding none
  const QFont &emoji = FontUtil::emojiFont();
  // Comparing addresses shows that repeated calls hand out the same object.
  EXPECT_EQ(&emoji, &FontUtil::emojiFont());
  EXPECT_EQ(emoji.families(), QStringList{"Noto Color Emoji"});
  EXPECT_DOUBLE_EQ(emoji.pointSizeF(), 14.0);
  EXPECT_EQ(emoji.hintingPreference(), QFont::PreferNoHinting);
  // QFontInfo reports the font actually matched, so a substitute would fail here even though the
  // requested family is right.
  EXPECT_EQ(QFontInfo(emoji).family(), "Noto Color Emoji");

  QFont text = pointFont(9);
  text.setItalic(true);
  const QFont sized = FontUtil::emojiFontFor(text);
  EXPECT_EQ(sized.families(), QStringList{"Noto Color Emoji"});
  EXPECT_TRUE(sized.italic());  // unset in the emoji font, so taken from the text font
  EXPECT_GT(sized.pointSizeF(), 0);
  // The fixed 14 pt gives way to a size that follows the text: 9 pt text gets a smaller emoji font
  // than 18 pt text.
  EXPECT_NE(sized.pointSizeF(), 14.0);
  EXPECT_LT(sized.pointSizeF(), FontUtil::emojiFontFor(pointFont(18)).pointSizeF());
}

}  // namespace
