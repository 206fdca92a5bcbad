/*
 * Tests menus from the single row up to the opened menu. A row mirrors one action and turns a
 * click into a trigger; a section stacks rows in a column and draws the lines between them; a menu
 * fills a section and opens in an overlay over the active window. The context menu is different:
 * it opens at a screen position, one event-loop turn after it was asked to. Deletions and delayed
 * openings are awaited with waitUntil, and QPointers show whether an object still exists. Logged
 * errors are captured and compared by their text.
 */
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ActionWidget.h"
#include "ColorAdjustment.h"
#include "ContextMenuBase.h"
#include "LogCapture.h"
#include "MAction.h"
#include "MLabel.h"
#include "MMenu.h"
#include "MPalette.h"
#include "OverlayTestSupport.h"
#include "TestSvg.h"
#include "impl/ActionWidgetIcon.h"
#include "impl/ActionWidgetLabel.h"
#include "impl/MMenuSection.h"
#include "impl/MMenuTitleWidget.h"
#include "impl/SwitchFigurePainter.h"

namespace {

using overlay_test::ActiveWindow;
using overlay_test::overlayOf;
using overlay_test::waitUntil;
using test_support::LogCapture;

TEST(ActionWidget, ClickTriggersOnlyAnEnabledUncancelledRow) {
  const struct {
    const char *name;
    bool enabled;
    bool separator;
    bool cancel;
    int before;
    int triggered;
  } cases[] = {
      {"enabled", true, false, false, 1, 1},
      {"disabled", false, false, false, 0, 0},
      {"separator", true, true, false, 0, 0},
      {"cancelled by a clicked receiver", true, false, true, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MAction action(SvgIcon(), "Open");
    action.setEnabled(c.enabled);
    action.setSeparator(c.separator);
    // The signal hands out a pointer to the row's cancel flag. The receiver is called directly, so
    // its answer is there before the row goes on. A cancelled click must not even emit
    // beforeActionTrigger.
    QObject::connect(&action, &MAction::clicked, [&](bool *cancelTrigger) { *cancelTrigger = c.cancel; });
    ActionWidget row(&action);
    QList<QString> order;
    QObject::connect(&row, &ActionWidget::beforeActionTrigger, [&] { order.append("before"); });
    QObject::connect(&action, &QAction::triggered, [&] { order.append("triggered"); });
    row.onClicked();
    EXPECT_EQ(order.count("before"), c.before);
    EXPECT_EQ(order.count("triggered"), c.triggered);
    if (c.triggered) {
      EXPECT_EQ(order, QList<QString>({"before", "triggered"}));
    }
    // The separator's action is itself enabled, yet its row must be disabled.
    EXPECT_EQ(row.isEnabled(), c.enabled && !c.separator);
  }
}

TEST(ActionWidget, RowFollowsTheActionAndDiesWithIt) {
  QWidget parent;
  auto *action = new QAction("Quit");
  // The row has a parent that outlives the action, so the pointer can become null only because the
  // row follows its action.
  QPointer<ActionWidget> row = new ActionWidget(action, &parent);
  parent.show();
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(row->labelPart()->text(), "Quit");
  action->setVisible(false);
  EXPECT_FALSE(row->isVisible());
  action->setVisible(true);
  action->setText("Exit");
  EXPECT_EQ(row->labelPart()->text(), "Exit");
  action->setToolTip("Leaves the program");
  EXPECT_EQ(row->toolTip(), "Leaves the program");
  delete action;
  // Waits because the row need not be gone at the moment the action is deleted.
  EXPECT_TRUE(waitUntil([&] { return !row; }));
}

TEST(ActionWidget, SeparatorIsAThinRowWithoutParts) {
  QAction action;
  action.setSeparator(true);
  QWidget parent;
  auto *row = new ActionWidget(&action, &parent);
  parent.show();
  EXPECT_EQ(row->height(), 4);
  // A separator row has no layout at all, so code that reaches for layout() on a row must expect
  // null.
  EXPECT_EQ(row->layout(), nullptr);
  EXPECT_FALSE(row->iconPart()->isVisible());
  EXPECT_FALSE(row->labelPart()->isVisible());
}

TEST(ActionWidget, CentredRowWithoutIconShowsOnlyItsText) {
  QWidget parent;
  QAction plain("Plain");
  MAction withIcon(filledSvg("#808080"), "Icon");
  auto *left = new ActionWidget(&plain, &parent);
  auto *centred = new ActionWidget(&plain, &parent);
  auto *centredIcon = new ActionWidget(&withIcon, &parent);
  // Both plain rows show the same action without an icon. The default row keeps its icon part
  // visible, while the centred one hides it and shows the text alone.
  centred->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  centredIcon->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  parent.show();
  EXPECT_TRUE(left->iconPart()->isVisible());
  EXPECT_FALSE(centred->iconPart()->isVisible());
  EXPECT_TRUE(centred->labelPart()->isVisible());
  EXPECT_EQ(centred->layout()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_TRUE(centredIcon->iconPart()->isVisible());
}

TEST(ActionWidget, DestructiveTextIsRed) {
  MAction action(SvgIcon(), "Delete");
  action.setDestructive(true);
  ActionWidget row(&action);
  // QColor ignores the missing alpha byte of this value, so the expected red is opaque.
  EXPECT_EQ(row.labelPart()->textColor(), QColor(0xD00000));
  QAction plain("Keep");
  ActionWidget plainRow(&plain);
  EXPECT_EQ(plainRow.labelPart()->textColor(), MPalette::global()->palette().color(QPalette::Text));
}

TEST(ActionWidget, CheckableActionShowsARadioFigureThatFollowsItsState) {
  QAction action("Choice");
  action.setCheckable(true);
  ActionWidget row(&action);
  // Draws the expected figure with the painter itself, using the palette found for the icon part,
  // so the comparison covers the whole image and follows the current colours.
  const auto figure = [&](bool checked) {
    mcheck_box_impl::SwitchFigurePainter painter;
    painter.size = QSize(16, 16);
    painter.palette = MPalette::forObject(row.iconPart());
    painter.checked = checked;
    return painter.radioButton();
  };
  EXPECT_EQ(row.iconPart()->image(), figure(false));
  action.setChecked(true);
  EXPECT_EQ(row.iconPart()->image(), figure(true));
  // Guards the two checks above: if both figures looked alike, a row that ignores the state would
  // pass.
  EXPECT_NE(figure(true), figure(false));
}

TEST(ActionWidget, IconTintsGreyPicturesAndGreysDisabledOnes) {
  const MPalette *palette = MPalette::global();
  const struct {
    const char *name;
    const char *fill;
    bool enabled;
    QColor colorize;  // invalid: unchanged
  } cases[] = {
      {"grey picture takes the text colour", "#808080", true, palette->text(0)},
      {"colour picture is kept", "#ff0000", true, QColor()},
      {"disabled is greyed", "#ff0000", false, palette->text(3)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MAction action(filledSvg(c.fill), "Icon");
    action.setEnabled(c.enabled);
    ActionWidget row(&action);
    const QImage original = MAction::iconImage(&action, QSize(16, 16), 1.0);
    // The expected pixel is worked out from the action's untouched icon: recoloured when the case
    // names a colour, otherwise taken as it is. Pixel (8, 8) is the middle of the 16 x 16 picture.
    const QRgb expected = c.colorize.isValid()
                              ? ColorAdjustment(0, 0, 0, c.colorize).adjustedPixel(original.pixel(8, 8))
                              : original.pixel(8, 8);
    EXPECT_EQ(row.iconPart()->image().pixel(8, 8), expected);
  }
}

// Channels of the background under a translucent black of alpha 0x18, as the painter blends it.
QColor underHairline(const QColor &background) {
  // 0x18 is 24, so 231/255 of the background remains: 255 becomes 231 and 200 becomes 181, rounded
  // down.
  const auto channel = [](int value) { return value * (255 - 0x18) / 255; };
  return QColor(channel(background.red()), channel(background.green()), channel(background.blue()));
}

void expectNear(const QColor &actual, const QColor &expected) {
  // One step of tolerance per channel, because the painter may round differently from the integer
  // division above.
  EXPECT_NEAR(actual.red(), expected.red(), 1);
  EXPECT_NEAR(actual.green(), expected.green(), 1);
  EXPECT_NEAR(actual.blue(), expected.blue(), 1);
}

TEST(MMenuSection, SeparatorsAreSolidBarsAndRowsHaveAHairlineAbove) {
  QAction first("First"), separator, second("Second"), third("Third");
  separator.setSeparator(true);
  mmenu_impl::MMenuSection section;
  QList<ActionWidget *> rows;
  // Index -1 appends, so rows[1] is the separator, and rows[2] and rows[3] are the two neighbours
  // after it. The section is declared after the actions and is destroyed before them.
  for (QAction *action : {&first, &separator, &second, &third}) {
    rows.append(new ActionWidget(action));
    section.insertWidget(-1, rows.last());
  }
  section.resize(200, section.sizeHint().height());
  section.show();
  // The section's own drawing, without the rounded panel's effect over it.
  section.setGraphicsEffect(nullptr);
  const QImage image = section.grab().toImage();
  // A column near the right edge, clear of the short texts. The background is sampled 3 pixels
  // below the row's top, under its hairline.
  const int x = rows[2]->geometry().right() - 4;
  const QColor background = image.pixelColor(x, rows[2]->y() + 3);
  const QColor line = underHairline(background);

  const QRect bar = rows[1]->geometry();
  EXPECT_EQ(bar.height(), 4);
  // The bar has to be filled over its full 4 pixels, with no background showing at its edges.
  for (int y = bar.top(); y <= bar.bottom(); ++y) {
    SCOPED_TRACE(y);
    expectNear(image.pixelColor(x, y), line);
  }
  for (const ActionWidget *row : {rows[2], rows[3]}) {
    SCOPED_TRACE(row->y());
    expectNear(image.pixelColor(x, row->y()), line);
    // The hairline is one pixel high: the row's top pixel is tinted and the next one is plain
    // background again.
    EXPECT_EQ(image.pixelColor(x, row->y() + 1), background);
  }
  // The row above draws nothing at its bottom, so neighbouring rows are parted by one line and not
  // two.
  EXPECT_EQ(image.pixelColor(x, rows[3]->y() - 1), background);
}

TEST(MMenuSection, WidgetsGoOnlyIntoAColumn) {
  mmenu_impl::MMenuSection section;
  auto *a = new QLabel("a");
  auto *b = new QLabel("b");
  section.insertWidget(-1, a);
  section.insertWidget(0, b);
  EXPECT_EQ(section.layout()->indexOf(b), 0);
  EXPECT_EQ(section.layout()->indexOf(a), 1);
  section.insertWidget(-1, b);  // moved, not doubled
  EXPECT_EQ(section.layout()->count(), 2);
  EXPECT_EQ(section.layout()->indexOf(b), 1);

  mmenu_impl::MMenuSection row;
  // A widget takes a new layout only when it has none, so the column must be deleted before the
  // horizontal one is installed.
  delete row.layout();
  new QHBoxLayout(&row);
  QLabel stray("c");
  LogCapture log;
  row.insertWidget(-1, &stray);
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"QVBoxLayout expected"}));
  // The refused widget stays without a parent, so it still belongs to the caller.
  EXPECT_EQ(stray.parent(), nullptr);
}

TEST(MMenu, TitlesAndWidgetsFillOneSection) {
  MMenu menu;
  menu.addTitle("Server");
  auto *row = new QLabel("row");
  menu.addWidget(row);
  // Only direct children are searched. One result for two additions shows that the second call
  // reuses the section made by the first.
  const auto sections = menu.findChildren<mmenu_impl::MMenuSection *>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(sections.size(), 1);
  EXPECT_EQ(menu.section(), sections.first());
  QLayout *column = sections.first()->layout();
  ASSERT_EQ(column->count(), 2);
  auto *title = qobject_cast<mmenu_impl::MMenuTitleWidget *>(column->itemAt(0)->widget());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->label()->text(), "Server");
  EXPECT_EQ(title->label()->contrastLevel(), 1);
  EXPECT_EQ(column->itemAt(1)->widget(), row);
  EXPECT_EQ(menu.layout()->indexOf(sections.first()), 0);
  // addTitle() adds a row but does not name the action that opens the menu.
  EXPECT_TRUE(menu.menuAction()->text().isEmpty());
}

TEST(MMenu, MenuActionOpensTheMenuOverTheActiveWindow) {
  ActiveWindow active;
  auto *menu = new MMenu;
  menu->addTitle("Menu");
  menu->menuAction()->trigger();
  // Looked up without waiting, so triggering the action must put the menu into its overlay at
  // once.
  OverlayWidget *overlay = overlayOf(menu);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parentWidget(), &active.window);
}

TEST(MMenu, SubmenuReplacesTheMenuItWasOpenedFrom) {
  ActiveWindow active;
  QPointer<MMenu> menu = new MMenu;
  menu->addTitle("Menu");
  menu->popup();
  ASSERT_NE(overlayOf(menu), nullptr);
  // The submenu is created as a child of the menu and would be deleted along with it, unless
  // opening it moves it to another parent first.
  QPointer<MMenu> submenu = new MMenu(menu);
  submenu->addTitle("Submenu");
  submenu->menuAction()->trigger();
  // The order matters: only once the old menu is gone does a live submenu pointer prove that it
  // was detached in time.
  ASSERT_TRUE(waitUntil([&] { return !menu; }));
  ASSERT_FALSE(submenu.isNull());
  OverlayWidget *overlay = overlayOf(submenu);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parentWidget(), &active.window);
}

TEST(MMenu, SubmenuOfAMenuInNoOverlayOpensOverTheActiveWindow) {
  ActiveWindow active;
  QPointer<MMenu> menu = new MMenu;
  QPointer<MMenu> submenu = new MMenu(menu);
  submenu->addTitle("Submenu");
  LogCapture log;
  // The parent menu was never opened, so there is no overlay to take over. That is logged once,
  // then the submenu falls back to the active window, and the parent menu is deleted all the same.
  submenu->menuAction()->trigger();
  EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({"OverlayWidget not found in parent chain"}));
  ASSERT_TRUE(waitUntil([&] { return !menu; }));
  ASSERT_FALSE(submenu.isNull());
  ASSERT_NE(overlayOf(submenu), nullptr);
  EXPECT_EQ(overlayOf(submenu)->parentWidget(), &active.window);
}

TEST(ContextMenuBase, OpensWhereTheCursorWasWhenAsked) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Close to the top left corner, which leaves the menu room to the right and below to open
  // exactly there.
  const QPoint asked = area.topLeft() + QPoint(40, 30);
  QCursor::setPos(asked);
  QPointer<ContextMenuBase> menu = new ContextMenuBase;
  menu->addAction("Quit");
  menu->popup();
  // Moves the cursor away before the event loop runs. A menu that read the position only when it
  // appears would open at the centre.
  QCursor::setPos(area.center());
  EXPECT_FALSE(menu->isVisible());  // not before the next event-loop turn
  ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
  EXPECT_EQ(menu->pos(), asked);
  menu->close();
  // Closing is enough to get rid of the menu; nothing here deletes it.
  EXPECT_TRUE(waitUntil([&] { return !menu; }));
}

TEST(ContextMenuBase, OpensAtAGivenPosition) {
  const QPoint asked = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(60, 50);
  QPointer<ContextMenuBase> menu = new ContextMenuBase;
  menu->addAction("Quit");
  // With a position given, the cursor plays no part, so this test does not place it.
  menu->popup(asked);
  ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
  EXPECT_EQ(menu->pos(), asked);
  delete menu;
}

}  // namespace
