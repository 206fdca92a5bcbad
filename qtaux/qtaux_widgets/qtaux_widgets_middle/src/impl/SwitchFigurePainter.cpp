/*
 * Draws the five switch figures from one set of values. Each method gives paintFigure a coordinate
 * box of its own and a drawing function; paintFigure prepares a transparent image in device pixels
 * and scales the box to it, so the shapes can be written in small fixed numbers. Colours for the
 * disabled state pass through themed, which returns them unchanged while the figure is enabled.
 */
#include "impl/SwitchFigurePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>

#include "ColorAdjustment.h"
#include "ColorUtil.h"
#include "MPalette.h"

namespace mcheck_box_impl {

namespace {

const QColor kGray128(128, 128, 128);

// Paints in the figure's own coordinate box, stretched to the image.
QImage paintFigure(const SwitchFigurePainter &figure, const QSizeF &box,
                   const std::function<void(QPainter &)> &paint, bool keepAspectRatio = false) {
  // A width of 16 units at a ratio of 1.5 gives 24 pixels. The image carries the ratio, so the
  // painter still works in units.
  const QSize pixels(int(std::lround(figure.size.width() * figure.devicePixelRatio)),
                     int(std::lround(figure.size.height() * figure.devicePixelRatio)));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(figure.devicePixelRatio);
  // A new QImage holds uninitialised pixels, so it has to be cleared before anything is painted on
  // it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double scaleX = figure.size.width() / box.width();
  const double scaleY = figure.size.height() / box.height();
  if (keepAspectRatio) {
    // The smaller scale fits the whole box, and the spare room is split evenly: a box of 18 x 10
    // in 16 x 16 is scaled by 0.89 and moved down by about 3.6. The shift comes before the scale,
    // so it is counted in units of the image and not of the box.
    const double scale = std::min(scaleX, scaleY);
    painter.translate((figure.size.width() - box.width() * scale) / 2,
                      (figure.size.height() - box.height() * scale) / 2);
    painter.scale(scale, scale);
  } else {
    painter.scale(scaleX, scaleY);
  }
  paint(painter);
  return image;
}

}  // namespace

// Starts with the global palette; a caller that draws for a widget replaces it with that widget's
// own.
SwitchFigurePainter::SwitchFigurePainter() : palette(MPalette::global()) {}

// Colours marked for the disabled state go through this.
static QColor themed(const SwitchFigurePainter &figure, const QColor &color) {
  if (figure.enabled) {
    return color;
  }
  const bool dark = figure.palette->isDark();
  return ColorAdjustment(0, dark ? -50 : -20, dark ? -50 : 50).adjusted(color);
}

// The face of unchecked figures, and the toggle's knob at both ends.
static QColor blackOrWhite(const SwitchFigurePainter &figure) {
  return figure.palette->isDark() ? QColor(Qt::black) : QColor(Qt::white);
}

QImage SwitchFigurePainter::checkBox() const {
  return paintFigure(*this, QSizeF(16, 16), [this](QPainter &painter) {
    const bool dark = palette->isDark();
    QColor fill;
    QColor pen;
    if (!enabled) {
      fill = themed(*this, ColorUtil::average({palette->gray4(), palette->gray5()}));
      pen = fill;
    } else if (checked) {
      fill = palette->accent();
      pen = fill;
    } else {
      fill = blackOrWhite(*this);
      pen = dark ? QColor(180, 180, 180) : QColor(117, 117, 117);
    }
    painter.setPen(QPen(pen, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(fill);
    // A pen 1 wide covers half a unit on each side of the path, so a path from 0.5 to 15.5 fills
    // the box from 0 to 16 without being cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    if (checked) {
      painter.setPen(QPen(enabled ? QColor(Qt::white) : pen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      const QPointF mark[] = {{13, 5}, {6.5, 11.5}, {3.5, 8.5}};
      painter.drawPolyline(mark, 3);
    }
  });
}

QImage SwitchFigurePainter::radioButton() const {
  return paintFigure(*this, QSizeF(16, 16), [this](QPainter &painter) {
    const QColor fill = themed(*this, checked ? palette->accent() : blackOrWhite(*this));
    const QColor pen = themed(*this, checked ? palette->accent() : kGray128);
    painter.setPen(QPen(pen, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    if (checked) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(themed(*this, QColor(Qt::white)));
      painter.drawEllipse(QRectF(4, 4, 8, 8));
    }
  });
}

// The progress alone decides the look here; the checked flag is not read, so the caller has to set
// the progress.
QImage SwitchFigurePainter::toggleSwitch() const {
  return paintFigure(*this, QSizeF(32, 16), [this](QPainter &painter) {
    const QColor from = kGray128;
    const QColor to = palette->accent();
    // Linear in each channel and cut to a whole number: from 128 to 0 at progress 0.5 it gives 128
    // + int(-64) = 64.
    const auto blend = [this](int a, int b) { return a + int((b - a) * progress); };
    const QColor mixed = themed(*this, QColor(blend(from.red(), to.red()), blend(from.green(), to.green()),
                                              blend(from.blue(), to.blue()), blend(from.alpha(), to.alpha())));
    painter.setPen(QPen(mixed, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(mixed);
    // The radius of 5.5 is half the height of 11, which makes the ends of the track fully round.
    painter.drawRoundedRect(QRectF(0.5, 2.5, 31, 11), 5.5, 5.5);
    painter.setBrush(themed(*this, blackOrWhite(*this)));
    // The knob travels 16 units: its left edge goes from 0.5 to 16.5, and with its width of 15 it
    // ends at 31.5, inside the box of 32.
    painter.drawEllipse(QRectF(16 * progress + 0.5, 0.5, 15, 15));
  });
}

QImage SwitchFigurePainter::rotarySwitch() const {
  return paintFigure(*this, QSizeF(16, 16), [this](QPainter &painter) {
    const QColor fill = themed(*this, checked ? palette->accent() : blackOrWhite(*this));
    const QColor pen = themed(*this, checked ? palette->accent() : kGray128);
    painter.setPen(QPen(pen, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(fill);
    // Unchecked, the triangle points right with its tip at (11, 8); checked, it points to the
    // lower right with its right angle at (12, 12).
    const QPolygonF triangle = checked ? QPolygonF({{4, 12}, {12, 4}, {12, 12}})
                                       : QPolygonF({{5, 14}, {5, 2}, {11, 8}});
    painter.drawPolygon(triangle, Qt::OddEvenFill);
  });
}

// The one figure that keeps its proportions: its box of 18 x 10 would be pulled out of shape in a
// square image.
QImage SwitchFigurePainter::upDownSwitch() const {
  return paintFigure(
      *this, QSizeF(18, 10),
      [this](QPainter &painter) {
        const QColor pen = themed(*this, palette->isDark() ? QColor(Qt::white) : QColor(Qt::black));
        painter.setPen(QPen(pen, 1));
        painter.setBrush(Qt::NoBrush);
        // Y grows downwards, so the checked chevron, with its middle at 8 and its ends at 2,
        // points down, and the unchecked one points up.
        const QPolygonF chevron = checked ? QPolygonF({{4, 2}, {9, 8}, {14, 2}})
                                          : QPolygonF({{4, 8}, {9, 2}, {14, 8}});
        painter.drawPolyline(chevron);
      },
      true);
}

}  // namespace mcheck_box_impl
