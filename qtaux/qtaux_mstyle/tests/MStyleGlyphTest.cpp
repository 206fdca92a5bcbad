/*
 * Checks the arrow glyphs that the style paints and the arrow icons it hands out. Arrows are
 * rendered into transparent images, which are compared whole for mirroring and by their strongest
 * alpha for the text level of a state. Icons are judged by a corner pixel, which shows the face
 * behind the glyph.
 */
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

#include "MPalette.h"
#include "StyleTestSupport.h"

namespace {

// The 24 x 16 option is wider than high, so a glyph that is stretched or not centred gives itself
// away.
QImage arrow(const QStyle *style, QStyle::PrimitiveElement element, QStyle::State state,
             Qt::LayoutDirection direction = Qt::LeftToRight) {
  QWidget widget;
  QStyleOption option;
  option.rect = QRect(0, 0, 24, 16);
  option.state = state;
  option.direction = direction;
  QImage image = blankImage(option.rect.size());
  QPainter painter(&image);
  style->drawPrimitive(element, &option, &painter, &widget);
  return image;
}

// The maximum skips the weaker, antialiased edge pixels and gives the alpha of fully covered ones;
// a blank image gives 0.
int strongestAlpha(const QImage &image) {
  int alpha = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      alpha = qMax(alpha, qAlpha(image.pixel(x, y)));
    }
  }
  return alpha;
}

class MStyleGlyphs : public testing::Test {
 protected:
  std::unique_ptr<MStyle> m_style{MStyle::create(QStyleFactory::create(QStringLiteral("Fusion")))};
};

TEST_F(MStyleGlyphs, ArrowsMirrorInRightToLeftAndTakeTheirStatesTextLevel) {
  const QStyle::State enabled = QStyle::State_Enabled;
  const QImage right = arrow(m_style.get(), QStyle::PE_IndicatorArrowRight, enabled);
  EXPECT_EQ(arrow(m_style.get(), QStyle::PE_IndicatorArrowLeft, enabled, Qt::RightToLeft), right);
  EXPECT_EQ(arrow(m_style.get(), QStyle::PE_IndicatorArrowRight, enabled, Qt::RightToLeft),
            arrow(m_style.get(), QStyle::PE_IndicatorArrowLeft, enabled));
  // Without this, the mirror checks would also pass if both arrows looked alike.
  EXPECT_NE(arrow(m_style.get(), QStyle::PE_IndicatorArrowLeft, enabled), right);
  // A 16 x 16 square centred in the 24 x 16 option.
  EXPECT_EQ(inkBounds(right, 0).left() >= 4 && inkBounds(right, 0).right() <= 19, true);

  // The glyph's opaque black takes the text level's alpha.
  const struct {
    const char *name;
    QStyle::State state;
    // Index for MPalette::text(). The disabled case carries State_MouseOver too, so hovering must
    // not lift a disabled arrow to level 0.
    int level;
  } cases[] = {
      {"plain", enabled, 1},
      {"hovered", enabled | QStyle::State_MouseOver, 0},
      {"pressed", enabled | QStyle::State_Sunken, 0},
      {"disabled", QStyle::State_MouseOver, 5},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const int alpha = MPalette::global()->text(c.level).alpha();
    EXPECT_EQ(strongestAlpha(arrow(m_style.get(), QStyle::PE_IndicatorArrowDown, c.state)), alpha);
  }
}

TEST_F(MStyleGlyphs, ArrowIconsHaveTheirFacePerModeAndState) {
  QWidget widget;
  const QIcon icon = m_style->standardIcon(QStyle::SP_ArrowRight, nullptr, &widget);
  ASSERT_FALSE(icon.isNull());
  const MPalette &palette = *MPalette::global();
  const struct {
    const char *name;
    QIcon::Mode mode;
    QIcon::State state;
    // The corner is outside the glyph: only an icon that is on and not disabled has a face there.
    QColor corner;
  } cases[] = {
      {"normal off", QIcon::Normal, QIcon::Off, Qt::transparent},
      {"normal on", QIcon::Normal, QIcon::On, palette.text(5)},
      {"active on", QIcon::Active, QIcon::On, palette.text(5)},
      {"disabled on", QIcon::Disabled, QIcon::On, Qt::transparent},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The ratio of 1.0 keeps the pixmap at 32 device pixels on any screen.
    const QImage image = icon.pixmap(QSize(32, 32), 1.0, c.mode, c.state).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_NEAR_COLOR(image.pixelColor(0, 0), c.corner);
  }
  EXPECT_FALSE(m_style->standardIcon(QStyle::SP_LineEditClearButton, nullptr, &widget).isNull());
}

}  // namespace
