/*
 * Tests the scroll area and its bars in shown windows: size hints and titles passed from content
 * to area, a viewport that the bars do not shrink, and the thumb's colour. Window sizes are set
 * explicitly, so the expected viewport sizes follow by arithmetic. OpenScrollBar exposes the
 * protected style option, so the colour is checked without reading pixels.
 */
#include <QHeaderView>
#include <QLabel>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

#include "MScrollArea.h"
#include "MScrollBar.h"

namespace {

// A content widget with a fixed, large size, so both bars have something to scroll.
QWidget *bigContent(const QString &title = QString()) {
  auto *content = new QWidget;
  content->setMinimumSize(800, 600);
  content->setWindowTitle(title);
  return content;
}

TEST(MScrollArea, ForwardsSizeHintsToTheContent) {
  MScrollArea empty;
  // With no content there is nothing to ask, and (-1, -1) is Qt's invalid size.
  EXPECT_EQ(empty.minimumSizeHint(), QSize(-1, -1));
  EXPECT_FALSE(empty.hasHeightForWidth());

  auto *content = new QLabel(QStringLiteral("A long text that wraps over lines"));
  MScrollArea area(content);
  // A label without word wrap has no height for width. The answer changes with the label below, so
  // it must be read from the content at each call.
  EXPECT_FALSE(area.hasHeightForWidth());
  content->setWordWrap(true);
  EXPECT_TRUE(area.hasHeightForWidth());
  EXPECT_EQ(area.heightForWidth(60), content->heightForWidth(60));
  EXPECT_EQ(area.sizeHint(), content->sizeHint());
  EXPECT_EQ(area.minimumSizeHint(), content->minimumSizeHint());
}

TEST(MScrollArea, AWindowOfTheAreaShowsTheContentsTitle) {
  MScrollArea area(bigContent(QStringLiteral("First")));
  area.show();
  // windowHandle() needs the native window, so the area has to be shown first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  EXPECT_EQ(area.windowHandle()->title(), QStringLiteral("First"));
  area.widget()->setWindowTitle(QStringLiteral("Renamed"));
  EXPECT_EQ(area.windowHandle()->title(), QStringLiteral("Renamed"));

  // A new content brings its own title; an untitled one clears it.
  area.setContentWidget(bigContent(QStringLiteral("Second")));
  EXPECT_EQ(area.windowTitle(), QStringLiteral("Second"));
  area.setContentWidget(bigContent());
  EXPECT_EQ(area.windowTitle(), QString());
}

TEST(MScrollArea, ViewportKeepsTheFullInsideWhileBarsShow) {
  MScrollArea area(bigContent());
  area.resize(300, 200);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  ASSERT_TRUE(area.verticalScrollBar()->isVisible());
  ASSERT_TRUE(area.horizontalScrollBar()->isVisible());
  // Had the bars taken room, their 8 pixels each would leave 292 by 192.
  EXPECT_EQ(area.viewport()->size(), QSize(300, 200));
  area.resize(350, 260);
  // Lets pending resize and layout work finish before the sizes are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(area.viewport()->size(), QSize(350, 260));
  EXPECT_EQ(area.verticalScrollBar()->width(), 8);
  EXPECT_EQ(area.horizontalScrollBar()->height(), 8);
}

TEST(MScrollBar, TableViewportStaysBelowTheHeader) {
  QTableWidget table(50, 20);
  // With the table as parent, each bar filters the table's resizes. Both compute the same viewport
  // size, so they do not work against each other.
  table.setVerticalScrollBar(new MScrollBar(Qt::Vertical, &table));
  table.setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, &table));
  table.resize(300, 200);
  table.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
  const int frame = table.frameWidth();
  EXPECT_EQ(table.viewport()->size(),
            QSize(300 - 2 * frame, 200 - 2 * frame - table.horizontalHeader()->height()));
}

// Reads the option the style paints the bar from.
class OpenScrollBar : public MScrollBar {
 public:
  using MScrollBar::MScrollBar;
  QStyleOptionSlider option() const {
    QStyleOptionSlider result;
    initStyleOption(&result);
    return result;
  }
};

TEST(MScrollBar, ThumbIsMoreOpaqueUnderThePointerAndWhileDragged) {
  QWidget window;
  window.resize(100, 200);
  // The parent is a plain window, so the bar has no viewport to adjust and gets its geometry by
  // hand.
  auto *bar = new OpenScrollBar(Qt::Vertical, &window);
  bar->setGeometry(92, 0, 8, 200);
  bar->setRange(0, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The thumb colour is the same in every colour group.
  const auto thumbAlphas = [bar] {
    const QPalette palette = bar->option().palette;
    return std::vector<int>{palette.color(QPalette::Active, QPalette::Button).alpha(),
                            palette.color(QPalette::Inactive, QPalette::Button).alpha(),
                            palette.color(QPalette::Disabled, QPalette::Button).alpha()};
  };
  const auto hovered = [bar] { return bar->option().state.testFlag(QStyle::State_MouseOver); };
  EXPECT_EQ(bar->option().palette.color(QPalette::Button).rgb(), QColor(Qt::black).rgb());
  // 0.125 * 255 = 31.875, rounded to 32, in each of the three groups.
  EXPECT_EQ(thumbAlphas(), std::vector<int>(3, 32));
  EXPECT_FALSE(hovered());

  QTest::mouseMove(bar, QPoint(4, 20));
  // Under the pointer the opacity doubles: 0.25 * 255 = 63.75, rounded to 64.
  EXPECT_EQ(thumbAlphas(), std::vector<int>(3, 64));
  EXPECT_TRUE(hovered());

  // Dragged out of the bar: still active until the button goes up. QTest hands widget events
  // straight to the widget, as the bar's mouse grab would.
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(4, 20));
  QTest::mouseMove(bar, QPoint(-60, 20));
  // The pointer is outside now, so the held left button alone keeps the alpha at 64.
  EXPECT_EQ(thumbAlphas(), std::vector<int>(3, 64));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(-60, 20));
  // With the button up and the pointer outside, neither condition holds.
  EXPECT_EQ(thumbAlphas(), std::vector<int>(3, 32));
  EXPECT_FALSE(hovered());
}

}  // namespace
