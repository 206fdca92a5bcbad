/*
 * Checks the painting helpers by their results: the lines a recording paint device receives, the
 * state a painter is left in, the size and pixels of a text image, and the emoji ranges found in a
 * text layout. The recorder's engine remembers the current pen and stores it with the lines, so
 * geometry and width can be compared without looking at pixels. In the frame-line cases the
 * painter ends in an inner scope before the recorded list is read.
 */
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WidgetPaintUtil.h"

namespace {

// A 10 x 10 widget-like device at pixel ratio 2 whose engine records the lines it gets, in the
// painter's logical coordinates, with the pen width in force.
class LineRecorder : public QPaintDevice {
 public:
  struct Line {
    QLineF line;
    qreal width;
  };

  QPaintEngine *paintEngine() const override { return &m_engine; }
  const QList<Line> &lines() const { return m_engine.lines; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      // The size is logical: 10 units at ratio 2 make 20 device pixels, so one device pixel is 0.5
      // units wide.
      case PdmWidth:
      case PdmHeight:
        return 10;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 2;
      case PdmDevicePixelRatioScaled:
        // The same ratio in Qt's fixed-point form, which must agree with the plain ratio of 2
        // above.
        return int(2 * devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  struct Engine : QPaintEngine {
    // Claiming all features keeps QPainter from emulating them, which could turn the lines into
    // other primitives or change their coordinates.
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override {
      // A state update carries the parts flagged dirty, so the last pen is kept for lines drawn
      // without a new pen change.
      if (state.state() & DirtyPen) {
        pen = state.pen();
      }
    }
    void drawLines(const QLineF *drawn, int count) override {
      for (int i = 0; i < count; ++i) {
        lines.append({drawn[i], pen.widthF()});
      }
    }
    // Pure virtual in QPaintEngine, so it needs a body although pixmaps are not recorded.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    Type type() const override { return User; }

    QPen pen;
    QList<Line> lines;
  };
  // Mutable because paintEngine() is const but has to return a non-const engine that goes on
  // recording.
  mutable Engine m_engine;
};

TEST(WidgetPaintUtil, FrameLinesRunThroughTheOutermostDevicePixels) {
  // The outermost device pixel spans 0 to 0.5, so its centre is 0.25; at the far side it spans 9.5
  // to 10, with its centre at 9.75.
  const QLineF top(0.25, 0.25, 9.75, 0.25);
  const QLineF left(0.25, 0.25, 0.25, 9.75);
  const QLineF right(9.75, 0.25, 9.75, 9.75);
  const QLineF bottom(0.25, 9.75, 9.75, 9.75);
  const struct {
    const char *label;
    int sides;
    QList<QLineF> lines;
  } cases[] = {
      {"all, in order", WidgetPaintUtil::AllSides, {top, left, right, bottom}},
      {"bottom only", WidgetPaintUtil::Bottom, {bottom}},
      {"top and right", WidgetPaintUtil::Top | WidgetPaintUtil::Right, {top, right}},
      {"none", 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    LineRecorder device;
    {
      // The scope ends the painter before the device is read or destroyed.
      QPainter painter(&device);
      WidgetPaintUtil::drawFrameLines(QColor(Qt::red), c.sides, &painter);
    }
    // Stops the test on a size mismatch, since the loop below indexes both lists up to the
    // expected size.
    ASSERT_EQ(device.lines().size(), c.lines.size());
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(device.lines()[i].line, c.lines[i]);
      EXPECT_DOUBLE_EQ(device.lines()[i].width, 0.5);  // one device pixel
    }
  }
  LineRecorder device;
  {
    QPainter painter(&device);
    WidgetPaintUtil::drawFrame(QColor(Qt::red), &painter);
  }
  EXPECT_EQ(device.lines().size(), 4);
}

TEST(WidgetPaintUtil, FrameLinesLeaveThePainterAsItWas) {
  QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  // Hint, brush and pen are set to values other than the defaults, so a helper that merely reset
  // the painter would fail too.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::blue);
  painter.setPen(QPen(Qt::green, 3));
  WidgetPaintUtil::drawFrame(QColor(Qt::red), &painter);
  EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
  EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
  EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
}

TEST(WidgetPaintUtil, TextImage) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // A pixel size doubles exactly, 10 to 20, which lets the test measure the text at ratio 2 with
  // an ordinary font.
  font.setPixelSize(10);
  const QImage image = WidgetPaintUtil::textToImage(QStringLiteral("Hg"), font, Qt::black, 2);
  QFont doubled = font;
  doubled.setPixelSize(20);
  const QRect bounds = QFontMetrics(doubled).boundingRect(QStringLiteral("Hg"));
  // A tenth of the height is cut off, rounded: a height of 24 gives 2.4, so 2 rows go and 22 stay.
  const int cut = qRound(0.1 * bounds.height());
  EXPECT_EQ(image.size(), QSize(bounds.width(), bounds.height() - cut));
  EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);
  EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
  bool inked = false;
  // Both loops end at the first pixel that is not fully transparent; one is enough to show that
  // text was drawn.
  for (int y = 0; y < image.height() && !inked; ++y) {
    for (int x = 0; x < image.width() && !inked; ++x) {
      inked = qAlpha(image.pixel(x, y)) > 0;
    }
  }
  EXPECT_TRUE(inked);

  test_support::LogCapture log;
  EXPECT_TRUE(WidgetPaintUtil::textToImage(QString(), font, Qt::black, 2).isNull());
  EXPECT_TRUE(log.isEmpty());
}

TEST(WidgetPaintUtil, SurrogateRunsGetTheEmojiFont) {
  const QString smile = QString::fromUtf8("😊");
  const struct {
    const char *label;
    QString text;
    // Start and length count UTF-16 units. The smile takes two, so in smile, "a", smile the second
    // starts at 3; adjacent emoji merge into one range, {2, 4} after "ab".
    QList<QPair<int, int>> ranges;
  } cases[] = {
      {"no emoji", QStringLiteral("plain"), {}},
      {"empty", QString(), {}},
      {"one emoji", smile, {{0, 2}}},
      {"two apart", smile + "a" + smile, {{0, 2}, {3, 2}}},
      {"two together after text", "ab" + smile + smile, {{2, 4}}},
      {"an emoji of the basic plane is no surrogate", QString::fromUtf8("☺x"), {}},
  };
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(11);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    QTextLayout layout(c.text, font);
    test_support::LogCapture log;  // the first emoji font looks for shipped fonts
    const QList<QTextLayout::FormatRange> ranges = WidgetPaintUtil::surrogateFormatRanges(layout);
    ASSERT_EQ(ranges.size(), c.ranges.size());
    for (qsizetype i = 0; i < ranges.size(); ++i) {
      EXPECT_EQ(ranges[i].start, c.ranges[i].first);
      EXPECT_EQ(ranges[i].length, c.ranges[i].second);
      EXPECT_EQ(ranges[i].format.font().families(), QStringList{"Noto Color Emoji"});
    }
  }
}

}  // namespace
