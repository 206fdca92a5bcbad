/*
 * Tests MButton through its styles, its bound action and its mouse and key input, and then the
 * icon pictures that MAction makes. The drawing tests render a face or an icon to an image and
 * look at single pixels, mostly against colours asked from the style or the palette, so they do
 * not depend on one theme. The action tests go both ways: changes of the action show on the
 * button, and a click reaches the action unless its clicked signal cancels it.
 */
#include <QAction>
#include <QHoverEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "InfoButtonStyle.h"
#include "LogCapture.h"
#include "MAction.h"
#include "MButton.h"
#include "MButtonStyleBase.h"
#include "MButtonStyleLight.h"
#include "MButtonStyleTitleBar.h"
#include "MPalette.h"
#include "SendMouse.h"
#include "TestSvg.h"

namespace {

// Makes the drawing methods callable from the tests, so a face can be checked without a paint
// event.
class FaceButton : public MButton {
 public:
  using MButton::MButton;
  using MButton::renderIcon;
  using MButton::renderImage;
};

// The radius is far beyond half the height of the button it is used on, to reach the limit that
// turns the face into a pill.
class HugeRadiusStyle : public MButtonStyleBase {
 public:
  double cornerRadius() const override { return 100; }
};

// The hover event is sent by hand, so the real pointer need not be moved; the cursor is read after
// it, as the button would show it to a user.
Qt::CursorShape hoverCursor(MButton &button) {
  button.show();
  QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(2, 2), QPointF(-1, -1));
  QApplication::sendEvent(&button, &enter);
  return button.cursor().shape();
}

// The sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
// against white; alpha is left out.
int distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(MButton, SizesAndCursorsPerStyle) {
  struct Case {
    const char *name;
    MButtonStyleBase *style;
    bool withIcon;
    QSize size;
    Qt::CursorShape cursor;
  };
  // Without an icon the 16 falls away and padding and border remain: 2 x 12 + 2 x 2/3 = 25.33
  // makes 26, and 2 x 6 + 2 x 2/3 = 13.33 makes 14. The light style adds 4 on each side, so 24
  // with the icon and 8 without.
  const Case cases[] = {
      // 16 + 2 x 12 + 2 x 2/3, rounded up; 16 + 2 x 6 + 2 x 2/3.
      {"default, icon", MButtonStyleBase::defaultStyle(), true, QSize(42, 30), Qt::ArrowCursor},
      {"default, nothing", MButtonStyleBase::defaultStyle(), false, QSize(26, 14), Qt::ArrowCursor},
      {"light, icon", MButtonStyleLight::global(), true, QSize(24, 24), Qt::PointingHandCursor},
      {"light, nothing", MButtonStyleLight::global(), false, QSize(8, 8), Qt::PointingHandCursor},
      {"title bar, icon", MButtonStyleTitleBar::global(), true, QSize(32, 32), Qt::PointingHandCursor},
      {"info, icon", InfoButtonStyle::global(), true, QSize(20, 20), Qt::PointingHandCursor},
  };
  for (const Case &c : cases) {
    // Puts the row's name into the message of a failed check, which would otherwise not tell the
    // rows apart.
    SCOPED_TRACE(c.name);
    MButton button(c.withIcon ? filledSvg("black") : SvgIcon());
    button.setButtonStyle(c.style);
    EXPECT_EQ(button.sizeHint(), c.size);
    EXPECT_EQ(button.minimumSizeHint(), c.size);
    EXPECT_EQ(hoverCursor(button), c.cursor);
  }
}

TEST(MButton, TextWidensTheFaceByTheGapAndTheText) {
  MButton iconOnly(filledSvg("black"));
  MButton both(filledSvg("black"), QStringLiteral("Apply"));
  // The text must add more than one average character, which holds for a five-letter word in an
  // ordinary font without fixing an exact width.
  EXPECT_GT(both.sizeHint().width(), iconOnly.sizeHint().width() + both.fontMetrics().averageCharWidth());
  // Hiding the text has to take away the gap beside the icon too, or the sizes would still differ.
  both.setTextVisible(false);
  EXPECT_EQ(both.sizeHint(), iconOnly.sizeHint());
}

TEST(MButton, BordersAndCorners) {
  // The default style's hairline covers two thirds of the outermost pixel; the inside is the fill.
  FaceButton plain;
  const QImage face = plain.renderImage();
  const int middle = face.height() / 2;
  const QColor background = MButtonStyleBase::defaultStyle()->backgroundColor(&plain);
  // The edge pixel is partly covered, so the check is just that something was drawn there. The
  // pixel beside it must be the fill, with a little room for rounding.
  EXPECT_GT(qAlpha(face.pixel(0, middle)), 0);
  EXPECT_LT(distance(face.pixelColor(1, middle), background), 6);

  // Focused, it is 2 pixels wide in the highlight colour.
  FaceButton focused(filledSvg("black"));
  focused.show();
  focused.activateWindow();
  // A widget has the focus only while its window is active, so the activation has to arrive before
  // setFocus can be checked.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&focused));
  focused.setFocus();
  ASSERT_TRUE(focused.hasFocus());
  const QImage focusedFace = focused.renderImage();
  const QColor highlight = focused.palette().color(QPalette::Highlight);
  const QColor edge = focusedFace.pixelColor(0, focusedFace.height() / 2);
  // A border 2 pixels wide covers the outermost pixel fully, so unlike the hairline above it must
  // be opaque.
  EXPECT_EQ(edge.alpha(), 255);
  EXPECT_LT(distance(edge, highlight), 10);

  // A checked round info button: transparent corners, accent at the edge midpoints.
  FaceButton info(filledSvg("black"));
  info.setButtonStyle(InfoButtonStyle::global());
  info.setCheckable(true);
  info.setChecked(true);
  const QImage round = info.renderImage();
  EXPECT_EQ(qAlpha(round.pixel(0, 0)), 0);
  // The face is 20 x 20, as in the table of sizes, so x = 10 in row 0 is the middle of the top
  // edge, where the circle touches it.
  EXPECT_EQ(round.pixelColor(10, 0).rgb(), MPalette::global()->accent().rgb());

  FaceButton square(filledSvg("black"));
  square.setButtonStyle(MButtonStyleTitleBar::global());
  square.setCheckable(true);
  square.setChecked(true);
  // With square corners the fill reaches the very first pixel, which was transparent on the round
  // button.
  EXPECT_EQ(square.renderImage().pixelColor(0, 0), MPalette::global()->accent());

  // A radius beyond half the shorter side becomes a pill.
  HugeRadiusStyle huge;
  FaceButton pill(filledSvg("black"));
  pill.setButtonStyle(&huge);
  const QImage pillFace = pill.renderImage();
  EXPECT_EQ(qAlpha(pillFace.pixel(0, 0)), 0);
  // The rounded end of a pill comes out to the side at half the height, so the face is nearly
  // opaque there while the corner is empty.
  EXPECT_GT(qAlpha(pillFace.pixel(1, pillFace.height() / 2)), 200);
}

TEST(MButton, GreyIconsTakeTheTextColourAndColourIconsKeepTheirs) {
  FaceButton grey(filledSvg("black"));
  const QColor text = MButtonStyleBase::defaultStyle()->textColor(&grey);
  // The point (8, 8) is in the middle of the 16 x 16 icon, away from its edges. QColor::rgb()
  // leaves out the alpha, so the colours alone are compared.
  EXPECT_EQ(grey.renderIcon().pixelColor(8, 8).rgb(), text.rgb());
  FaceButton red(filledSvg("#ff0000"));
  EXPECT_EQ(red.renderIcon().pixelColor(8, 8).rgb(), QColor(Qt::red).rgb());
}

TEST(MButton, MirrorsTheBoundAction) {
  auto *button = new MButton;
  auto *action = new QAction(QStringLiteral("Start"), button);
  action->setToolTip(QStringLiteral("Starts it"));
  action->setCheckable(true);
  button->bindAction(action);
  EXPECT_EQ(button->text(), QStringLiteral("Start"));
  EXPECT_EQ(button->toolTip(), QStringLiteral("Starts it"));
  EXPECT_TRUE(button->isCheckable());

  action->setText(QStringLiteral("Stop"));
  action->setEnabled(false);
  EXPECT_EQ(button->text(), QStringLiteral("Stop"));
  EXPECT_FALSE(button->isEnabled());

  // A plain action is triggered by a click; the checked state follows the action.
  action->setEnabled(true);
  QSignalSpy triggered(action, &QAction::triggered);
  // The click must toggle the checked state once: if the button and the action each toggled it,
  // both would end unchecked.
  button->click();
  EXPECT_EQ(triggered.count(), 1);
  EXPECT_TRUE(action->isChecked());
  EXPECT_TRUE(button->isChecked());

  // The action lives and dies with the button that parents it.
  QPointer<QAction> guard(action);
  delete button;
  EXPECT_TRUE(guard.isNull());
}

TEST(MButton, CancelledMActionStaysUntriggeredAndRestoresTheCheckedState) {
  MButton button;
  // Declared after the button and so destroyed before it, while still bound to it.
  MAction action(filledSvg("black"), QStringLiteral("Toggle"), nullptr);
  action.setCheckable(true);
  button.bindAction(&action);
  EXPECT_FALSE(button.svgIcon().isNull());
  QSignalSpy triggered(&action, &QAction::triggered);
  bool cancel = true;
  // The slot answers through the pointer and reads the flag at each click, so the same connection
  // serves the cancelled click and the accepted one.
  QObject::connect(&action, &MAction::clicked, [&cancel](bool *cancelTrigger) { *cancelTrigger = cancel; });

  button.click();
  EXPECT_EQ(triggered.count(), 0);
  // QAbstractButton toggles a checkable button on a click by itself, so after a cancelled click
  // the button has to be set back to the action's state.
  EXPECT_FALSE(button.isChecked());
  EXPECT_FALSE(action.isChecked());

  cancel = false;
  button.click();
  EXPECT_EQ(triggered.count(), 1);
  EXPECT_TRUE(action.isChecked());
}

TEST(MButton, HoverAndPressComeFromTheClickWatcher) {
  QWidget window;
  auto *button = new MButton(SvgIcon(), QStringLiteral("Press"), &window);
  window.show();
  QSignalSpy pressed(button, &QAbstractButton::pressed);
  QSignalSpy released(button, &QAbstractButton::released);
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  QHoverEvent enter(QEvent::HoverEnter, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), QPointF(-1, -1));
  QApplication::sendEvent(button, &enter);
  // The test sends a hover event and no enter event, and the hover has to be enough to mark the
  // button as under the mouse.
  EXPECT_TRUE(button->testAttribute(Qt::WA_UnderMouse));
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(button->isDown());
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_EQ(released.count(), 0);
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(button->isDown());
  // The number of released signals is left open above one, while the click below must be reported
  // exactly once.
  EXPECT_GE(released.count(), 1);
  EXPECT_EQ(clicked.count(), 1);
}

TEST(MButton, MatchingWithoutActionIsLogged) {
  test_support::LogCapture log;
  MButton button(SvgIcon(), QStringLiteral("Text"));
  button.matchToAction();
  EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("m_action == nullptr")));
  // With no action to copy from, the call logs an error and leaves the button's own text as it
  // was.
  EXPECT_EQ(button.text(), QStringLiteral("Text"));
}

TEST(MButton, ReturnAndKeypadEnterClick) {
  MButton button(SvgIcon(), QStringLiteral("Go"));
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  QTest::keyClick(&button, Qt::Key_Return);
  QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
  // With Shift held, Return is not a click, so three key strokes make two clicks.
  QTest::keyClick(&button, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(clicked.count(), 2);
}

TEST(MAction, IconImages) {
  MAction svg(filledSvg("#00ff00"), QString(), nullptr);
  const QImage rendered = MAction::iconImage(&svg, QSize(10, 10), 1.5);
  // A size of 10 x 10 at a ratio of 1.5 makes 15 x 15 pixels, and (7, 7) below is the one in the
  // middle.
  EXPECT_EQ(rendered.size(), QSize(15, 15));
  EXPECT_EQ(rendered.devicePixelRatio(), 1.5);
  EXPECT_EQ(rendered.pixelColor(7, 7).rgb(), QColor(Qt::green).rgb());

  QPixmap blue(4, 8);
  blue.fill(Qt::blue);
  QAction plain{QIcon(blue), QString()};
  const QImage stretched = MAction::iconImage(&plain, QSize(10, 10), 2);
  // The pixmap is 4 x 8, yet the picture has the full size asked for: 10 units at a ratio of 2 are
  // 20 pixels each way.
  EXPECT_EQ(stretched.size(), QSize(20, 20));
  EXPECT_FALSE(MAction::isDestructive(&plain));
  EXPECT_TRUE(MAction::svgIconOf(&plain).isNull());
  svg.setDestructive(true);
  EXPECT_TRUE(MAction::isDestructive(&svg));

  // No icon at all: a null picture, and nothing scaled that would warn.
  test_support::LogCapture log;
  QAction bare{QStringLiteral("Ok")};
  EXPECT_TRUE(MAction::iconImage(&bare, QSize(16, 16), 1).isNull());
  EXPECT_TRUE(MAction::iconImage(nullptr, QSize(16, 16), 1).isNull());
  // The capture starts after the drawings above, so the silence is required of the two null cases;
  // if it is broken, the logged texts are printed with the failure.
  EXPECT_TRUE(log.isEmpty()) << log.texts().join(u'\n').toStdString();
}

}  // namespace
