/*
 * Ties each figure widget to its drawing: renderImage fills a painter from the widget's state and
 * calls the method for its shape. The toggle also owns an animation from 0 to 1 whose value is the
 * knob's position. A new value schedules a repaint, and rendering reads the value back, so the
 * position is stored nowhere else.
 */
#include "impl/SwitchFigures.h"

#include <QVariantAnimation>

#include "impl/SwitchFigurePainter.h"

namespace mcheck_box_impl {

QImage CheckBoxFigure::renderImage(const QSize &size) { return painterFor(size).checkBox(); }

QImage RadioButtonFigure::renderImage(const QSize &size) { return painterFor(size).radioButton(); }

ToggleSwitchFigure::ToggleSwitchFigure(QWidget *parent)
    : AbstractSwitchFigure(parent), m_animation(new QVariantAnimation(this)) {
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  m_animation->setDuration(100);
  m_animation->setEasingCurve(QEasingCurve::Linear);
  m_animation->setCurrentTime(0);
  connect(m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ToggleSwitchFigure::onCheckedChanged(bool animate) {
  if (animate) {
    // Switching off plays the same range backwards. A switch flipped in the middle of a slide
    // turns round where it is, since start() does nothing on a running animation.
    m_animation->setDirection(isChecked() ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_animation->start();
  } else {
    // Jumps to one end of the time line; the duration is read back because it can be changed from
    // its first 100 ms.
    m_animation->setCurrentTime(isChecked() ? m_animation->duration() : 0);
  }
}

double ToggleSwitchFigure::progress() const { return m_animation->currentValue().toDouble(); }

QImage ToggleSwitchFigure::renderImage(const QSize &size) {
  SwitchFigurePainter figure = painterFor(size);
  figure.progress = progress();
  return figure.toggleSwitch();
}

void ToggleSwitchFigure::setSwitchAnimationDuration(int msecs) { m_animation->setDuration(msecs); }

void ToggleSwitchFigure::setAnimationEasingCurve(const QEasingCurve &easingCurve) {
  m_animation->setEasingCurve(easingCurve);
}

QImage RotarySwitchFigure::renderImage(const QSize &size) { return painterFor(size).rotarySwitch(); }

QImage UpDownSwitchFigure::renderImage(const QSize &size) { return painterFor(size).upDownSwitch(); }

}  // namespace mcheck_box_impl
