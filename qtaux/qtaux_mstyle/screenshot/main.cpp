// Writes PNG screenshots of one of each styled control, in a real window on the display given by
// the environment (the xvfb tests run it on a private Xvfb): <path> for the window and
// <path without .png>_menu.png for a menu. A review artifact; it fails only when nothing could be
// written.
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

#include "FontUtil.h"
#include "MPaletteWatcher.h"
#include "MScrollArea.h"
#include "MStyle.h"
#include "Screenshot.h"

namespace {

// Returns a page without a parent; the tab widget it is added to takes ownership. Its three
// columns hold input fields, choices and a scroll area.
QWidget *fieldsPage() {
  auto *page = new QWidget;
  auto *layout = new QHBoxLayout(page);

  auto *fields = new QGroupBox(QStringLiteral("Fields"));
  auto *form = new QFormLayout(fields);
  // main() focuses the first QLineEdit that findChild meets, so this one has to stay ahead of the
  // other line edits in the form.
  auto *focused = new QLineEdit(QStringLiteral("Focused line edit"));
  form->addRow(QStringLiteral("Line edit"), focused);
  auto *readOnly = new QLineEdit(QStringLiteral("Read-only"));
  readOnly->setReadOnly(true);
  form->addRow(QStringLiteral("Read-only"), readOnly);
  auto *clearable = new QLineEdit(QStringLiteral("With clear button"));
  clearable->setClearButtonEnabled(true);
  form->addRow(QStringLiteral("Clearable"), clearable);
  auto *combo = new QComboBox;
  combo->addItems({QStringLiteral("First choice"), QStringLiteral("Second choice")});
  form->addRow(QStringLiteral("Combo box"), combo);
  auto *spin = new QSpinBox;
  spin->setValue(42);
  form->addRow(QStringLiteral("Spin box"), spin);
  auto *noButtons = new QSpinBox;
  noButtons->setButtonSymbols(QAbstractSpinBox::NoButtons);
  form->addRow(QStringLiteral("No buttons"), noButtons);
  form->addRow(QStringLiteral("Push button"), new QPushButton(QStringLiteral("Apply")));
  // The default range of 0 to 99 puts the value 40 a little before the middle.
  auto *slider = new QSlider(Qt::Horizontal);
  slider->setValue(40);
  form->addRow(QStringLiteral("Slider"), slider);
  auto *ticked = new QSlider(Qt::Horizontal);
  ticked->setRange(0, 10);
  // The interval 3 does not divide the range 10, so its last multiple, 9, falls short of the end,
  // and the value 4 lies between two ticks.
  ticked->setTickInterval(3);
  ticked->setTickPosition(QSlider::TicksBelow);
  ticked->setValue(4);
  form->addRow(QStringLiteral("Ticks"), ticked);
  layout->addWidget(fields);

  auto *choices = new QGroupBox(QStringLiteral("Choices"));
  auto *column = new QVBoxLayout(choices);
  auto *checked = new QCheckBox(QStringLiteral("Checked check box"));
  checked->setChecked(true);
  column->addWidget(checked);
  column->addWidget(new QCheckBox(QStringLiteral("Unchecked check box")));
  auto *disabled = new QCheckBox(QStringLiteral("Disabled and checked"));
  disabled->setChecked(true);
  disabled->setEnabled(false);
  column->addWidget(disabled);
  auto *radio = new QRadioButton(QStringLiteral("Selected radio button"));
  radio->setChecked(true);
  column->addWidget(radio);
  column->addWidget(new QRadioButton(QStringLiteral("Other radio button")));
  auto *list = new QListWidget;
  for (int i = 1; i <= 4; ++i) {
    auto *item = new QListWidgetItem(QStringLiteral("List item %1").arg(i), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Items 1 and 3 are checked, 2 and 4 are not.
    item->setCheckState(i % 2 ? Qt::Checked : Qt::Unchecked);
  }
  // Rows count from 0, so this selects "List item 2", which is unchecked.
  list->setCurrentRow(1);
  column->addWidget(list);
  layout->addWidget(choices);

  auto *content = new QLabel;
  QStringList lines;
  // Forty lines are far taller than the 260 pixels allowed below, so the area has something to
  // scroll.
  for (int i = 1; i <= 40; ++i) {
    lines << QStringLiteral("Scrolled line %1 of a long text").arg(i);
  }
  content->setText(lines.join(QLatin1Char('\n')));
  auto *area = new MScrollArea(content);
  area->setMinimumSize(180, 200);
  area->setMaximumHeight(260);
  layout->addWidget(area);
  return page;
}

// Builds a new table on each call, since a widget can sit in only one of the two tab widgets. The
// third column stays empty.
QWidget *tablePage() {
  auto *table = new QTableWidget(12, 3);
  table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Note")});
  for (int row = 0; row < 12; ++row) {
    table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Row %1").arg(row + 1)));
    table->setItem(row, 1, new QTableWidgetItem(QString::number(row * 7)));
  }
  // Sorting is turned on after filling. Were it on earlier, a row could move as soon as its first
  // cell was set, and the second setItem would hit another row.
  table->setSortingEnabled(true);
  // The cells hold text, so "Row 10" sorts before "Row 2".
  table->sortByColumn(0, Qt::AscendingOrder);
  return table;
}

// Called once for the menu bar and once for the popup, so each has its own actions. The parent
// owns the menu.
QMenu *sampleMenu(QWidget *parent) {
  auto *menu = new QMenu(QStringLiteral("&File"), parent);
  // QMenu shows the text after the tab in the shortcut column; it does not register a key.
  menu->addAction(QStringLiteral("&Open\tCtrl+O"));
  menu->addAction(QStringLiteral("Save"))->setEnabled(false);
  menu->addSeparator();
  QAction *checkable = menu->addAction(QStringLiteral("Show hidden files"));
  checkable->setCheckable(true);
  checkable->setChecked(true);
  // An action group is exclusive by default, so checking "Light" leaves "Dark" unchecked and both
  // are presented as a choice of one.
  auto *group = new QActionGroup(menu);
  for (const QString &text : {QStringLiteral("Light"), QStringLiteral("Dark")}) {
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    group->addAction(action);
  }
  group->actions().first()->setChecked(true);
  menu->addMenu(QStringLiteral("Recent files"))->addAction(QStringLiteral("notes.txt"));
  menu->addSeparator();
  menu->addAction(QStringLiteral("&Quit\tCtrl+Q"));
  return menu;
}

}  // namespace

// Returns 2 when the path argument is missing, 1 when either picture could not be saved and 0
// otherwise.
int main(int argc, char **argv) {
  // QApplication removes the Qt options it recognises from argc and argv, so the check below
  // counts only what is left.
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qtaux_mstyle_screenshot <window.png>\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  // Style and font are set before any widget exists, so the widgets are built with them. The
  // application takes ownership of the style.
  QApplication::setStyle(MStyle::create(QStyleFactory::create(QStringLiteral("Fusion"))));
  QApplication::setFont(FontUtil::applicationFont());

  QWidget window;
  window.setWindowTitle(QStringLiteral("Styled controls"));
  // The window is the parent and deletes the watcher.
  new MPaletteWatcher(&window);
  auto *layout = new QVBoxLayout(&window);
  auto *bar = new QMenuBar;
  bar->addMenu(sampleMenu(bar));
  bar->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("Copy"));
  bar->addMenu(QStringLiteral("&Help"))->setEnabled(false);
  layout->setMenuBar(bar);
  auto *tabs = new QTabWidget;
  tabs->addTab(fieldsPage(), QStringLiteral("Fields"));
  tabs->addTab(tablePage(), QStringLiteral("Table"));
  tabs->addTab(new QWidget, QStringLiteral("Empty"));
  layout->addWidget(tabs);
  auto *secondTabs = new QTabWidget;
  secondTabs->addTab(tablePage(), QStringLiteral("Table with header"));
  // The cap leaves most of the window's height to the first tab widget.
  secondTabs->setMaximumHeight(200);
  layout->addWidget(secondTabs);
  window.resize(900, 640);
  test_support::showAndActivate(&window);
  window.findChild<QLineEdit *>()->setFocus();
  // qWait runs the event loop, which lets pending focus and paint events through before the menu
  // opens.
  QTest::qWait(200);

  const QFileInfo file(path);
  // completeBaseName drops only the last suffix: "out/a.b.png" gives "out/a.b_menu.png".
  const QString menuPath =
      file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("_menu.png");
  QMenu *menu = sampleMenu(&window);
  // popup() returns at once, unlike exec(), so the code below can go on to grab the open menu.
  menu->popup(window.mapToGlobal(QPoint(40, 40)));
  // This is not fatal: grab() renders the widget itself rather than copying the screen, so a
  // picture can still be made.
  if (!QTest::qWaitForWindowExposed(menu)) {
    std::fprintf(stderr, "the menu was not exposed\n");
  }
  QTest::qWait(100);
  // Makes "Open" the active entry, so the picture includes a highlighted item.
  menu->setActiveAction(menu->actions().first());
  QTest::qWait(100);
  // The result is kept rather than returned at once, so a failed menu picture does not stop the
  // window picture.
  const bool menuSaved = test_support::savePng(menu->grab(), menuPath);
  menu->close();
  return test_support::savePng(window.grab(), path) && menuSaved ? 0 : 1;
}
