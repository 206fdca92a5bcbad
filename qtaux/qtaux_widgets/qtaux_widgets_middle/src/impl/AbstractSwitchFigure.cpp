/*
 * Keeps the checked state of a figure and, on each paint, asks the subclass's renderImage for a
 * picture of the hint size and places it in the widget. A change of state or of the palette
 * schedules a repaint.
 */
#include "impl/AbstractSwitchFigure.h"

#include <QPainter>
#include <cmath>

#include "MPalette.h"
#include "impl/SwitchFigurePainter.h"

namespace mcheck_box_impl {

AbstractSwitchFigure::AbstractSwitchFigure(QWidget *parent) : QWidget(parent) {
  connect(MPalette::forObject(this), &MPalette::changed, this, qOverload<>(&QWidget::update));
}

void AbstractSwitchFigure::setChecked(bool isChecked, bool isAnimationEnabled) {
  if (isChecked == m_isChecked) {
    return;
  }
  // Stored before the hook runs, because an override reads isChecked() to learn the new state.
  m_isChecked = isChecked;
  onCheckedChanged(isAnimationEnabled);
  update();
}

void AbstractSwitchFigure::onCheckedChanged(bool) {}

QSize AbstractSwitchFigure::sizeHint() const {
  // A font 16 pixels high gives a side of 17, as 16 x 1.0625 = 17.
  const int side = int(std::lround(fontMetrics().height() * 1.0625));
  return QSize(side * widthFactor(), side);
}

QSize AbstractSwitchFigure::minimumSizeHint() const { return sizeHint(); }

SwitchFigurePainter AbstractSwitchFigure::painterFor(const QSize &size) const {
  SwitchFigurePainter figure;
  figure.size = size;
  figure.devicePixelRatio = devicePixelRatioF();
  figure.palette = MPalette::forObject(this);
  figure.enabled = !testAttribute(Qt::WA_Disabled);
  figure.checked = m_isChecked;
  return figure;
}

void AbstractSwitchFigure::paintEvent(QPaintEvent *) {
  const QSize hint = sizeHint();
  const QImage image = renderImage(hint);
  QPainter painter(this);
  // Centred along one axis at most: in a widget wider than the hint the image stays at the top,
  // otherwise it is centred in any spare height.
  if (hint.width() < width()) {
    painter.drawImage((width() - hint.width()) / 2, 0, image);
  } else {
    painter.drawImage(0, hint.height() < height() ? (height() - hint.height()) / 2 : 0, image);
  }
}

}  // namespace mcheck_box_impl
