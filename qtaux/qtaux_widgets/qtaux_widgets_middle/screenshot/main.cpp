// Writes PNG screenshots of one of each toolkit widget, in a real window on the display given by
// the environment (the xvfb test runs it on a private Xvfb): <path> for the widgets,
// <path without .png>_popup.png with a popup box open over them and <path without .png>_info.png
// with an information overlay open. A review artifact; it fails only when nothing could be
// written.
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

#include "FontUtil.h"
#include "Glyphs.h"
#include "InfoButton.h"
#include "InfoButtonOverlay.h"
#include "MButton.h"
#include "MButtonStyleLight.h"
#include "MButtonStyleTitleBar.h"
#include "MCheckBox.h"
#include "MLabel.h"
#include "MLineEdit.h"
#include "MPaletteWatcher.h"
#include "MStyle.h"
#include "PopupBox.h"
#include "PopupBoxSection.h"
#include "Screenshot.h"

namespace {

// Builds the top row. The returned widget has no parent yet; adding it to the window's layout
// gives it one, and the buttons belong to the row in the same way.
QWidget *buttonsRow() {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->addWidget(new MButton(Glyphs::settings(), QStringLiteral("Default style")));
  auto *disabled = new MButton(Glyphs::settings(), QStringLiteral("Disabled"));
  disabled->setEnabled(false);
  layout->addWidget(disabled);
  auto *light = new MButton(Glyphs::broom(), QStringLiteral("Light"));
  light->setButtonStyle(MButtonStyleLight::global());
  layout->addWidget(light);
  auto *checked = new MButton(Glyphs::broom(), QStringLiteral("Light, checked"));
  checked->setButtonStyle(MButtonStyleLight::global());
  // Must come before setChecked(), which a QAbstractButton ignores while it is not checkable.
  checked->setCheckable(true);
  checked->setChecked(true);
  layout->addWidget(checked);
  auto *title = new MButton(Glyphs::windowClose());
  title->setButtonStyle(MButtonStyleTitleBar::global());
  layout->addWidget(title);
  // main() later finds this button by type and clicks it for the overlay picture.
  layout->addWidget(new InfoButton(QStringLiteral("An information text.")));
  layout->addStretch();
  return row;
}

QWidget *labelsColumn() {
  auto *column = new QWidget;
  auto *layout = new QVBoxLayout(column);
  // Both emoji lie outside the basic plane, so each is a surrogate pair in the string.
  layout->addWidget(new MLabel(QStringLiteral("A plain label with emoji \U0001F600\U0001F680")));
  auto *level = new MLabel(QStringLiteral("Contrast level 4"));
  level->setContrastLevel(4);
  layout->addWidget(level);
  auto *elided = new MLabel(QStringLiteral("An elided label whose text is far too long for the room it has got"));
  elided->setElideEnabled(true);
  // The width cap is what makes the text too long for its label; the wrapped label below has the
  // same cap, so the two ways to handle it can be compared.
  elided->setMaximumWidth(220);
  layout->addWidget(elided);
  auto *wrapped = new MLabel(QStringLiteral("A word-wrapped label whose text breaks at word boundaries over lines"));
  wrapped->setWordWrap(true);
  wrapped->setMaximumWidth(220);
  layout->addWidget(wrapped);
  auto *disabled = new MLabel(QStringLiteral("A disabled label"));
  disabled->setEnabled(false);
  layout->addWidget(disabled);
  auto *link = new MLabel(QStringLiteral("A clickable label"));
  link->setClickable(true);
  layout->addWidget(link);
  auto *edit = new MLineEdit;
  edit->setText(QStringLiteral("A line edit"));
  layout->addWidget(edit);
  auto *section = new PopupBoxSection;
  auto *inside = new QVBoxLayout(section);
  inside->addWidget(new MLabel(QStringLiteral("A popup box section")));
  layout->addWidget(section);
  layout->addStretch();
  return column;
}

// One row per mode and one column per state: column 0 is off, column 1 is on, and column 2 is both
// checked and disabled.
QWidget *checkBoxesGrid() {
  auto *grid = new QWidget;
  auto *layout = new QGridLayout(grid);
  const struct {
    MCheckBox::Mode mode;
    const char *name;
  } modes[] = {{MCheckBox::CheckBox, "Check box"},
               {MCheckBox::RadioButton, "Radio button"},
               {MCheckBox::ToggleSwitch, "Toggle switch"},
               {MCheckBox::RotarySwitch, "Rotary"},
               {MCheckBox::UpDownSwitch, "Up/down"}};
  int row = 0;
  for (const auto &mode : modes) {
    for (int column = 0; column < 3; ++column) {
      // Radio boxes of one parent are exclusive, so each gets a holder of its own.
      auto *holder = new QWidget;
      auto *holderLayout = new QHBoxLayout(holder);
      holderLayout->setContentsMargins(0, 0, 0, 0);
      const QString state = column == 0 ? QStringLiteral("off") : column == 1 ? QStringLiteral("on")
                                                                             : QStringLiteral("disabled");
      // The two-argument arg() fills both places in one pass, giving for example "Up/down, off".
      auto *box = new MCheckBox(mode.mode, QStringLiteral("%1, %2").arg(QLatin1String(mode.name), state), holder);
      box->setChecked(column != 0);
      box->setEnabled(column != 2);
      holderLayout->addWidget(box);
      layout->addWidget(holder, row, column);
    }
    ++row;
  }
  return grid;
}

// Puts the suffix in place of the last extension, in the same directory: "out/a.b.png" with
// "_info.png" gives "out/a.b_info.png", and a bare "shot.png" gives "./shot_info.png".
QString sibling(const QString &path, const char *suffix) {
  const QFileInfo file(path);
  return file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1String(suffix);
}

}  // namespace

// Returns 2 without a path argument, 1 if any of the three pictures could not be saved, and 0
// otherwise.
int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qtaux_widgets_middle_screenshot <window.png>\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  // Style and font are set before the first widget is created, so the widgets start out with them.
  QApplication::setStyle(MStyle::create(QStyleFactory::create(QStringLiteral("Fusion"))));
  QApplication::setFont(FontUtil::applicationFont());

  // Declared after the application object, so the window and its children are destroyed before it.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Toolkit widgets"));
  new MPaletteWatcher(&window);
  window.setAutoFillBackground(true);
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(buttonsRow());
  auto *lower = new QHBoxLayout;
  lower->addWidget(labelsColumn());
  lower->addWidget(checkBoxesGrid());
  layout->addLayout(lower);
  window.resize(900, 560);
  test_support::showAndActivate(&window);
  // The tab reason marks the focus as coming from the keyboard, which styles can use to decide
  // whether to draw a focus mark.
  window.findChild<MCheckBox *>()->setFocus(Qt::TabFocusReason);
  // Runs the event loop for a while, so pending layout, focus and paint events are handled before
  // the grab.
  QTest::qWait(200);
  bool saved = test_support::savePng(window.grab(), path);

  auto *info = window.findChild<InfoButton *>();
  // InfoButton connects its click through a queued connection, so the overlay is not there yet
  // when click() returns; it is created while the wait below runs the event loop.
  info->click();
  QTest::qWait(100);
  // The &= does not short-circuit: the picture is written even if an earlier one failed, and the
  // failure is still remembered.
  saved &= test_support::savePng(window.grab(), sibling(path, "_info.png"));
  // Removes the information overlay at once, so that it does not appear in the popup picture;
  // deleting null would do nothing.
  delete window.findChild<InfoButtonOverlay *>();

  auto *box = new PopupBox(&window);
  auto *boxLayout = new QVBoxLayout(box);
  auto *section = new PopupBoxSection;
  auto *sectionLayout = new QVBoxLayout(section);
  sectionLayout->addWidget(new MLabel(QStringLiteral("A popup box in its overlay")));
  sectionLayout->addWidget(new MCheckBox(MCheckBox::ToggleSwitch, QStringLiteral("With a switch")));
  boxLayout->addWidget(section);
  // Set before popup(), as are the contents, so the box opens complete and with its placement
  // chosen.
  box->setCentered(true);
  box->popup();
  QTest::qWait(100);
  saved &= test_support::savePng(window.grab(), sibling(path, "_popup.png"));
  return saved ? 0 : 1;
}
