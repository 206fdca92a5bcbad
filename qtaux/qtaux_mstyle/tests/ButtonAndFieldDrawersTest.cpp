/*
 * Renders single style elements into in-memory images and compares chosen pixels with the
 * palette's colours. Each test fills a style option by hand, lets the style under test paint it,
 * and then reads edges, corners or whole areas of the image. State flags come from the option and
 * not from a live window, so focus, hover and disabled looks can be tested without showing a
 * widget. For the check box, one helper renders the indicator and another reduces an image area to
 * its strongest alpha and whether its ink is black.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <gtest/gtest.h>

#include "ColorUtil.h"
#include "MPalette.h"
#include "StyleTestSupport.h"

namespace {

const MPalette &palette() { return *MPalette::global(); }

class ButtonAndFieldDrawers : public testing::Test {
 protected:
  // googletest builds a new fixture for each test, so no test sees a style that another one has
  // used; the global palette is shared.
  std::unique_ptr<MStyle> m_style{MStyle::create(QStyleFactory::create(QStringLiteral("Fusion")))};
};

TEST_F(ButtonAndFieldDrawers, LineEditFrameShowsFocusOnlyWhenEditable) {
  QLineEdit edit;
  // The expected colours build on the Active group's base, the background that the frame colours
  // are laid over.
  const QColor base = edit.palette().color(QPalette::Active, QPalette::Base);
  const struct {
    const char *name;
    QStyle::State state;
    QColor frame;
  } cases[] = {
      {"focused", QStyle::State_HasFocus, palette().accentHover()},
      {"focused, read-only", QStyle::State_HasFocus | QStyle::State_ReadOnly, palette().controlBorder()},
      {"not focused", QStyle::State_None, palette().controlBorder()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, 60, 20);
    // The flags are added to those from initFrom(), so the enabled flag of the widget stays set; a
    // read-only field must ignore its focus.
    option.state |= c.state;
    option.lineWidth = 1;
    QImage image = blankImage(option.rect.size());
    {
      // The inner scope ends the painter before any pixel is read.
      QPainter painter(&image);
      m_style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);
    }
    const QColor frame = ColorUtil::compose({base, c.frame});
    // Midpoints of the left, right, top and bottom edges: a 60 x 20 rectangle covers x 0 to 59 and
    // y 0 to 19. The corners are left out.
    for (const QPoint &edge : {QPoint(0, 10), QPoint(59, 10), QPoint(30, 0), QPoint(30, 19)}) {
      EXPECT_NEAR_COLOR(image.pixelColor(edge), frame);
    }
    EXPECT_NEAR_COLOR(image.pixelColor(30, 10), base);
  }
  // Without a frame width only the panel is filled.
  QStyleOptionFrame frameless;
  frameless.initFrom(&edit);
  frameless.rect = QRect(0, 0, 60, 20);
  frameless.lineWidth = 0;
  QImage image = blankImage(frameless.rect.size());
  {
    QPainter painter(&image);
    m_style->drawPrimitive(QStyle::PE_PanelLineEdit, &frameless, &painter, &edit);
  }
  // The same edge pixel that held the frame above must now be plain base.
  EXPECT_NEAR_COLOR(image.pixelColor(0, 10), base);
}

// The check box indicator alone, 14 x 14 at 96 dpi, on a transparent image.
QImage checkIndicator(const QStyle *style, const QWidget *widget, QStyle::State state) {
  QStyleOptionButton option;
  option.initFrom(widget);
  // Assignment drops the flags set by initFrom(), so the caller's state is complete: State_On
  // without State_Enabled means checked and disabled.
  option.state = state;
  option.rect = QRect(0, 0, 14, 14);
  QImage image = blankImage(option.rect.size());
  QPainter painter(&image);
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
  return image;
}

// The strongest alpha among the pixels, and whether they are all black.
std::pair<int, bool> markInk(const QImage &image, const QRect &area) {
  // An area without ink, or an empty one, gives {0, true}.
  int alpha = 0;
  bool black = true;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor color = image.pixelColor(x, y);
      alpha = qMax(alpha, color.alpha());
      // Transparent pixels do not count against black. QColor::rgb() returns an opaque value, so
      // translucent black still equals qRgb(0, 0, 0).
      black = black && (color.alpha() == 0 || color.rgb() == qRgb(0, 0, 0));
    }
  }
  return {alpha, black};
}

TEST_F(ButtonAndFieldDrawers, CheckBoxIndicatorColours) {
  QCheckBox box;
  QMenu menu;
  const QColor disabledBase = palette().palette().color(QPalette::Disabled, QPalette::Base);
  // Pins the grey that the blend further down starts from; a different palette stops the test
  // here.
  ASSERT_EQ(disabledBase.rgb(), qRgb(241, 241, 241));

  // Inside a menu only the mark is drawn, in the text level's colour.
  const QImage enabledMark = checkIndicator(m_style.get(), &menu, QStyle::State_Enabled | QStyle::State_On);
  EXPECT_EQ(markInk(enabledMark, enabledMark.rect()), std::pair(255, true));
  const QImage disabledMark = checkIndicator(m_style.get(), &menu, QStyle::State_On);
  EXPECT_EQ(markInk(disabledMark, disabledMark.rect()), std::pair(113, true));
  EXPECT_EQ(checkIndicator(m_style.get(), &menu, QStyle::State_Enabled).pixelColor(2, 2).alpha(), 0);

  // A disabled, checked box: the disabled base colour under the weak mark, inside the border.
  const QImage disabled = checkIndicator(m_style.get(), &box, QStyle::State_On);
  // Pixel (2, 2) lies inside the border and clear of the mark, while (0, 7) is half way down the
  // left border.
  EXPECT_NEAR_COLOR(disabled.pixelColor(2, 2), disabledBase);
  EXPECT_NEAR_COLOR(disabled.pixelColor(0, 7), palette().controlBorder());
  QColor darkest = disabledBase;
  // Rows and columns 0 and 13 hold the border, so only 1 to 12 are searched. The darkest pixel
  // there is one that the mark covers fully, not an antialiased edge.
  for (int y = 1; y < 13; ++y) {
    for (int x = 1; x < 13; ++x) {
      darkest = qGray(disabled.pixel(x, y)) < qGray(darkest.rgb()) ? disabled.pixelColor(x, y) : darkest;
    }
  }
  // Black at alpha 113 over grey 241 leaves 241 x 142 / 255, about 134.
  EXPECT_NEAR_COLOR(darkest, ColorUtil::compose({disabledBase, QColor(0, 0, 0, 113)}));

  const QImage hovered = checkIndicator(m_style.get(), &box, QStyle::State_Enabled | QStyle::State_MouseOver);
  EXPECT_NEAR_COLOR(hovered.pixelColor(2, 2), palette().accentHover());
  // The hover colour must be the only fill: an opaque base below it would raise the alpha to 255.
  EXPECT_EQ(markInk(hovered, QRect(1, 1, 12, 12)).first, palette().accentHover().alpha());
}

TEST_F(ButtonAndFieldDrawers, SpinBoxWithoutButtonsHasNoArrowsAndNoDivider) {
  QSpinBox spin;
  const QColor base = palette().palette().color(QPalette::Active, QPalette::Base);
  for (const QAbstractSpinBox::ButtonSymbols symbols :
       {QAbstractSpinBox::NoButtons, QAbstractSpinBox::UpDownArrows}) {
    SCOPED_TRACE(symbols);
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.rect = QRect(0, 0, 80, 24);
    option.frame = true;
    option.buttonSymbols = symbols;
    option.subControls = QStyle::SC_All;
    // Both steps are allowed, so neither arrow is drawn for a value at its limit.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    QImage image = blankImage(option.rect.size());
    {
      QPainter painter(&image);
      m_style->drawComplexControl(QStyle::CC_SpinBox, &option, &painter, &spin);
    }
    // The buttons' place, less the field's own frame on the right.
    const QRect up = m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &spin);
    const QRect down = m_style->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, &spin);
    // The intersection keeps x 0 to 78 and y 1 to 22 of the 80 x 24 field, which leaves out the
    // top, bottom and right frame lines. Frame pixels would otherwise count as something other
    // than base.
    const QRect buttons = (up | down).adjusted(0, 1, -1, -1) & QRect(0, 1, 79, 22);
    bool onlyBase = true;
    for (int y = buttons.top(); y <= buttons.bottom(); ++y) {
      for (int x = buttons.left(); x <= buttons.right(); ++x) {
        onlyBase = onlyBase && nearColor(image.pixelColor(x, y), base);
      }
    }
    // The check works both ways: without buttons each scanned pixel is base, and with arrows at
    // least one must differ, which shows that the scan covers the right place.
    EXPECT_EQ(onlyBase, symbols == QAbstractSpinBox::NoButtons);
  }
}

TEST_F(ButtonAndFieldDrawers, HoveringADisabledComboBoxKeepsTheDisabledBase) {
  QComboBox combo;
  const struct {
    const char *name;
    QStyle::State state;
    QColor fill;
  } cases[] = {
      {"disabled", QStyle::State_MouseOver, palette().palette().color(QPalette::Disabled, QPalette::Base)},
      {"enabled", QStyle::State_Enabled | QStyle::State_MouseOver, palette().accentHover()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // Replaces the flags from initFrom(), which would otherwise leave the combo box enabled in the
    // disabled case.
    option.state = c.state;
    option.rect = QRect(0, 0, 100, 24);
    QImage image = blankImage(option.rect.size());
    {
      QPainter painter(&image);
      m_style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo);
    }
    // Near the left end at half height, inside the field and away from its border.
    EXPECT_NEAR_COLOR(image.pixelColor(10, 12), c.fill);
  }
}

}  // namespace
