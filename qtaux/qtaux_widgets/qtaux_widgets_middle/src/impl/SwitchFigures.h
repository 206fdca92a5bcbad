/*
 * Declares the five kinds of check figure over one common base. Four of them only choose a
 * drawing, while the toggle also animates its change of state and is wider than high. A new kind
 * has to supply renderImage, and a widthFactor if it is not square.
 */
#pragma once

#include <QEasingCurve>

#include "impl/AbstractSwitchFigure.h"

class QVariantAnimation;

namespace mcheck_box_impl {

class CheckBoxFigure : public AbstractSwitchFigure {
  Q_OBJECT

 public:
  using AbstractSwitchFigure::AbstractSwitchFigure;
  QImage renderImage(const QSize &size) override;
};

class RadioButtonFigure : public AbstractSwitchFigure {
  Q_OBJECT

 public:
  using AbstractSwitchFigure::AbstractSwitchFigure;
  QImage renderImage(const QSize &size) override;
};

// The knob slides over 100 ms when the state changes with animation, and jumps otherwise.
class ToggleSwitchFigure : public AbstractSwitchFigure {
  Q_OBJECT

 public:
  explicit ToggleSwitchFigure(QWidget *parent = nullptr);

  // Called by the base after the new state is stored and before the repaint is scheduled.
  void onCheckedChanged(bool animate) override;
  QImage renderImage(const QSize &size) override;
  // 0 at the off position, 1 at the on position.
  double progress() const;
  QVariantAnimation *animation() const { return m_animation; }

 public slots:
  // The time of a full slide in milliseconds; a jump to the on position goes to this time as well.
  void setSwitchAnimationDuration(int msecs);
  void setAnimationEasingCurve(const QEasingCurve &easingCurve);

 protected:
  // A side of 16 gives a hint of 32 x 16, the same 2 to 1 as the box the switch is drawn in, so
  // the knob stays round.
  int widthFactor() const override { return 2; }

 private:
  // A child of the figure, deleted with it.
  QVariantAnimation *m_animation;
};

class RotarySwitchFigure : public AbstractSwitchFigure {
  Q_OBJECT

 public:
  using AbstractSwitchFigure::AbstractSwitchFigure;
  QImage renderImage(const QSize &size) override;
};

class UpDownSwitchFigure : public AbstractSwitchFigure {
  Q_OBJECT

 public:
  using AbstractSwitchFigure::AbstractSwitchFigure;
  QImage renderImage(const QSize &size) override;
};

}  // namespace mcheck_box_impl
