#pragma once

#include <QCommonStyle>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <memory>
#include <vector>

#include "MScrollBar.h"
#include "MStyle.h"

// What reached the platform style under the proxy, and the painter as it came.
struct BaseCall {
  enum Kind { Primitive, Control, Complex };
  Kind kind;
  int element;
  QRect rect;
  bool antialiased;
  QPen pen;
  QBrush brush;
  QTransform transform;
};

// A platform style that paints nothing and records every drawing request; metrics and rectangles
// are QCommonStyle's.
class SpyBaseStyle : public QCommonStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *) const override {
    record(BaseCall::Primitive, element, option, painter);
  }
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *) const override {
    record(BaseCall::Control, element, option, painter);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                          const QWidget *) const override {
    record(BaseCall::Complex, control, option, painter);
  }

  // Requests of one kind and element, in order.
  std::vector<BaseCall> callsOf(BaseCall::Kind kind, int element) const {
    std::vector<BaseCall> result;
    for (const BaseCall &call : calls) {
      if (call.kind == kind && call.element == element) {
        result.push_back(call);
      }
    }
    return result;
  }

  mutable std::vector<BaseCall> calls;

 private:
  void record(BaseCall::Kind kind, int element, const QStyleOption *option, QPainter *painter) const {
    calls.push_back({kind, element, option->rect, painter->testRenderHint(QPainter::Antialiasing),
                     painter->pen(), painter->brush(), painter->worldTransform()});
  }
};

// A toolkit scroll bar whose style option a test reads.
class OpenScrollBar : public MScrollBar {
 public:
  using MScrollBar::MScrollBar;
  QStyleOptionSlider option() const {
    QStyleOptionSlider result;
    initStyleOption(&result);
    return result;
  }
};

// The style over a recording platform style.
struct SpiedStyle {
  SpiedStyle() : base(new SpyBaseStyle), style(MStyle::create(base)) {}
  SpyBaseStyle *base;  // owned by the style
  std::unique_ptr<MStyle> style;
};

// An image of the logical size at the pixel ratio, filled with one colour.
inline QImage blankImage(const QSize &logical, double ratio = 1.0, const QColor &fill = Qt::transparent) {
  QImage image(qRound(logical.width() * ratio), qRound(logical.height() * ratio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  return image;
}

// The device-pixel rectangle of the pixels that differ from `background`.
inline QRect inkBounds(const QImage &image, QRgb background, const QRect &within = QRect()) {
  const QRect area = within.isNull() ? image.rect() : within;
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixel(x, y) != background) {
        bounds |= QRect(x, y, 1, 1);
      }
    }
  }
  return bounds;
}

// Colours read back from premultiplied pixels lose a little precision, more so when translucent.
inline bool nearColor(const QColor &actual, const QColor &expected, int tolerance = 3) {
  return qAbs(actual.red() - expected.red()) <= tolerance &&
         qAbs(actual.green() - expected.green()) <= tolerance &&
         qAbs(actual.blue() - expected.blue()) <= tolerance &&
         qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

inline std::string describe(const QColor &color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha())
      .toStdString();
}

#define EXPECT_NEAR_COLOR(actual, expected) \
  EXPECT_TRUE(nearColor((actual), (expected))) << describe(actual) << " vs " << describe(expected)
