/*
 * Drives check boxes in their box, radio and toggle-switch modes through clicks, keys and code
 * calls, then reads back the state and the signals. Clicks are mostly simulated by calling
 * onClicked() directly, so those tests need no shown window. Exclusivity is tested in two forms:
 * among radio boxes that share a parent, and inside a group that owns the decision. The last two
 * tests bypass the widgets and sample pixels of the images that the figure painter returns.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <gtest/gtest.h>

#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"
#include "MLabel.h"
#include "MPalette.h"
#include "SendMouse.h"
#include "impl/SwitchFigurePainter.h"
#include "impl/SwitchFigures.h"

namespace {

using mcheck_box_impl::SwitchFigurePainter;
using mcheck_box_impl::ToggleSwitchFigure;

// Delivers the key press synchronously and without needing focus. The press must be accepted even
// when autoRepeat is set and the box ignores it for toggling.
void space(MCheckBox &box, bool autoRepeat) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
  QApplication::sendEvent(&box, &press);
  EXPECT_TRUE(press.isAccepted());
}

TEST(MCheckBox, CheckBoxModeFlipsAndAnnouncesEveryChange) {
  MCheckBox box(QStringLiteral("Start with the system"));
  QSignalSpy toggled(&box, &MCheckBox::toggled);
  ASSERT_NE(box.label(), nullptr);
  EXPECT_TRUE(box.label()->wordWrap());
  box.onClicked();
  box.setChecked(true);  // no change, no signal
  box.toggle();
  ASSERT_EQ(toggled.count(), 2);
  EXPECT_TRUE(toggled.at(0).at(0).toBool());
  EXPECT_FALSE(toggled.at(1).at(0).toBool());

  // A held Space toggles once.
  space(box, false);
  space(box, true);
  space(box, true);
  // Two signals came from the calls above and one from the first Space. The auto-repeated presses
  // add none, so the box stays on.
  EXPECT_EQ(toggled.count(), 3);
  EXPECT_TRUE(box.isChecked());
}

TEST(MCheckBox, ALeftClickOnTheBoxChecksIt) {
  QWidget window;
  auto *box = new MCheckBox(QStringLiteral("Click me"), &window);
  window.show();
  EXPECT_EQ(box->focusPolicy(), Qt::TabFocus);
  clickAt(box, QPoint(3, 3));
  EXPECT_TRUE(box->isChecked());
}

TEST(MCheckBox, RadioModeIsExclusiveAmongPlainRadioSiblings) {
  QWidget parent;
  // The boxes live on the stack with a parent declared before them. They are destroyed first and
  // leave the parent's child list, so the parent does not delete them a second time.
  MCheckBox first(MCheckBox::RadioButton, QStringLiteral("First"), &parent);
  MCheckBox second(MCheckBox::RadioButton, QStringLiteral("Second"), &parent);
  MCheckBox plain(QStringLiteral("Plain"), &parent);
  MCheckBox grouped(MCheckBox::RadioButton, QStringLiteral("Grouped"), &parent);
  MCheckBoxesGroup group;
  group.addCheckBox(&grouped);
  plain.setChecked(true);
  grouped.setChecked(true);

  QSignalSpy firstToggled(&first, &MCheckBox::toggled);
  first.onClicked();
  EXPECT_TRUE(first.isChecked());
  second.onClicked();
  EXPECT_TRUE(second.isChecked());
  EXPECT_FALSE(first.isChecked());
  EXPECT_TRUE(plain.isChecked());
  EXPECT_TRUE(grouped.isChecked());
  // One signal for going on by its own click, one for being switched off by the click on second.
  ASSERT_EQ(firstToggled.count(), 2);

  // A checked radio box ignores clicks and unchecking in code.
  QSignalSpy secondToggled(&second, &MCheckBox::toggled);
  second.onClicked();
  second.setChecked(false);
  EXPECT_TRUE(second.isChecked());
  EXPECT_EQ(secondToggled.count(), 0);
}

TEST(MCheckBox, ExclusiveGroupRoutesClicksAndRefusesUnchecking) {
  MCheckBoxesGroup group;
  MCheckBox a(QStringLiteral("A"));
  MCheckBox b(QStringLiteral("B"));
  group.addCheckBox(&a);
  group.addCheckBox(&b);
  QSignalSpy clicked(&group, &MCheckBoxesGroup::checkBoxClicked);
  QSignalSpy toggled(&group, &MCheckBoxesGroup::checkBoxToggled);

  a.onClicked();
  b.onClicked();
  EXPECT_FALSE(a.isChecked());
  EXPECT_TRUE(b.isChecked());
  // b is already on, so this click, the setChecked(false) and the Space must leave it on and add
  // no toggled signal. The three onClicked() calls match the three expected click reports.
  b.onClicked();
  b.setChecked(false);
  space(b, false);
  EXPECT_TRUE(b.isChecked());
  EXPECT_EQ(clicked.count(), 3);
  EXPECT_EQ(toggled.count(), 3);  // a on, b on, a off

  // A receiver that changes the state itself has the last word.
  QObject::connect(&group, &MCheckBoxesGroup::checkBoxClicked, [&](MCheckBox *box) {
    if (box == &a) {
      group.setChecked(&a, true, false);
    }
  });
  // The lambda is called directly during this click and has turned a on by the time the click is
  // finished. The group must not flip it back afterwards, and b must still go off.
  a.onClicked();
  EXPECT_TRUE(a.isChecked());
  EXPECT_FALSE(b.isChecked());

  // A non-exclusive group lets boxes flip on their own.
  group.setExclusive(false);
  // The lambda is still connected and would turn a on, so finding a off shows that its choice does
  // not decide the result here.
  a.onClicked();
  EXPECT_FALSE(a.isChecked());
}

TEST(MCheckBox, ModeChangesKeepTheStateWithoutAnimation) {
  MCheckBox box(MCheckBox::CheckBox, QStringLiteral("Switch"));
  box.setChecked(true);
  auto *before = box.figure();
  box.setMode(MCheckBox::CheckBox);
  // Setting the current mode again must keep the same figure object, not build an equal one.
  EXPECT_EQ(box.figure(), before);
  box.setMode(MCheckBox::ToggleSwitch);
  auto *toggle = qobject_cast<ToggleSwitchFigure *>(box.figure());
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(box.isChecked());
  // Read straight after the mode change: a knob that had begun to animate would still be below
  // 1.0.
  EXPECT_EQ(toggle->progress(), 1.0);
  EXPECT_EQ(toggle->sizeHint().width(), 2 * toggle->sizeHint().height());

  // An unknown mode value draws a check box.
  box.setMode(static_cast<MCheckBox::Mode>(42));
  EXPECT_NE(qobject_cast<mcheck_box_impl::CheckBoxFigure *>(box.figure()), nullptr);
}

TEST(MCheckBox, ToggleKnobMovesAnimatedOnClickAndAtOnceInCode) {
  MCheckBox box(MCheckBox::ToggleSwitch, QStringLiteral("Switch"));
  auto *toggle = qobject_cast<ToggleSwitchFigure *>(box.figure());
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->progress(), 0.0);
  box.onClicked();
  EXPECT_EQ(toggle->animation()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(toggle->animation()->direction(), QAbstractAnimation::Forward);
  EXPECT_EQ(toggle->animation()->duration(), 100);
  // Moving the clock by hand avoids waiting: 50 of 100 ms gives exactly 0.5, which holds only for
  // linear progress.
  toggle->animation()->setCurrentTime(50);
  EXPECT_DOUBLE_EQ(toggle->progress(), 0.5);
  // Stopped halfway, so that the values below come from setChecked() alone and not from a running
  // animation.
  toggle->animation()->stop();
  box.setChecked(false);
  EXPECT_EQ(toggle->progress(), 0.0);
  box.setChecked(true);
  EXPECT_EQ(toggle->progress(), 1.0);
}

TEST(SwitchFigurePainter, ToggleKnobSitsAtItsPositions) {
  // 32 x 16 at ratio 1: the knob (white on a light palette) covers 0.5-15.5 off and 16.5-31.5 on.
  SwitchFigurePainter figure;
  figure.size = QSize(32, 16);
  const QRgb white = QColor(Qt::white).rgba();
  const QImage off = figure.toggleSwitch();
  // Column 8 is the middle of the left half and column 24 of the right half, so one of them lies
  // under the knob and the other on the track.
  EXPECT_EQ(off.pixel(8, 8), white);
  EXPECT_NE(off.pixel(24, 8), white);
  figure.progress = 1;
  figure.checked = true;
  const QImage on = figure.toggleSwitch();
  EXPECT_NE(on.pixel(8, 8), white);
  EXPECT_EQ(on.pixel(24, 8), white);
  EXPECT_EQ(QColor(on.pixel(8, 8)).rgb(), MPalette::global()->accent().rgb());
}

TEST(SwitchFigurePainter, FiguresAtTheirColours) {
  SwitchFigurePainter figure;
  figure.devicePixelRatio = 2;
  figure.checked = true;
  const QImage check = figure.checkBox();
  // The image is measured in device pixels: a 16 x 16 figure at ratio 2 gives 32 x 32. The sample
  // points below are therefore device pixels too, with (16, 16) at the centre.
  EXPECT_EQ(check.size(), QSize(32, 32));
  EXPECT_EQ(check.devicePixelRatio(), 2.0);
  EXPECT_EQ(QColor(check.pixel(4, 4)).rgb(), MPalette::global()->accent().rgb());
  const QImage radio = figure.radioButton();
  EXPECT_EQ(QColor(radio.pixel(16, 16)).rgb(), QColor(Qt::white).rgb());
  EXPECT_EQ(QColor(radio.pixel(5, 16)).rgb(), MPalette::global()->accent().rgb());
  figure.enabled = false;
  EXPECT_NE(QColor(figure.radioButton().pixel(5, 16)).rgb(), MPalette::global()->accent().rgb());
  // The corner lies outside the radio circle and has to stay transparent.
  EXPECT_EQ(qAlpha(figure.radioButton().pixel(0, 0)), 0);
  EXPECT_FALSE(figure.rotarySwitch().isNull());
  EXPECT_FALSE(figure.upDownSwitch().isNull());
}

}  // namespace
